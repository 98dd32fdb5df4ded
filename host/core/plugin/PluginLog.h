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

// From now on a message the same as one printed before is kept but not printed
// again: for a run that makes instance after instance of one plug-in, where a
// shader error would otherwise come once for every instance.
void PrintEachPluginMessageOnce();

// A mark to ask for what came after it.
std::size_t PluginLogMark();
// The messages since `mark`, oldest first (the latest 64 at most).
std::vector<std::string> PluginMessagesSince(std::size_t mark);
// The first line of those messages that reports an error; empty when none does.
std::string FirstPluginErrorSince(std::size_t mark);
// "<call> failed", followed by that line where there is one (a shader's compile
// error, say).
std::string CallFailedSince(const std::string& call, std::size_t mark);

}  // namespace fxhost
