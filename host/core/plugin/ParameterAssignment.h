#pragma once
// The --set NAME=VALUE options of the commands that drive an instance.

#include <string>

#include "host/core/plugin/HostInstance.h"

namespace fxhost {

// Sends NAME=VALUE with SET_PARAMETER. An option parameter takes one of its labels or
// a number, a text or file parameter the text itself (a path for a file; in a text "\n"
// is a line break), others a number; the value may be in double quotes. Throws HostError on an
// unknown name, a bad value or FF_FAIL.
void ApplyAssignment(const PluginHost& host, HostInstance& instance, const std::string& assignment);

}  // namespace fxhost
