#pragma once
// What plug-ins say through SetLogCallback: printed to standard error as it
// comes, and the latest messages kept, so that a call that fails can say what
// the plug-in said about it (a shader's compile errors, say).

#include <cstddef>
#include <string>
#include <vector>

#include "ffgl/FFGL.h"

namespace fxhost {

// The function every loaded plug-in gets through its SetLogCallback.
void FF_STDCALL PluginLogCallback(const char* text);

// A mark to ask for what came after it.
std::size_t PluginLogMark();
// The messages since `mark`, oldest first (the latest 64 at most).
std::vector<std::string> PluginMessagesSince(std::size_t mark);
// The first line of those messages that reports an error; empty when none does.
std::string FirstPluginErrorSince(std::size_t mark);

}  // namespace fxhost
