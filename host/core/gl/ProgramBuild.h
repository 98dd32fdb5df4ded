#pragma once
// The host's own small GL programs: a vertex and a fragment shader, compiled and linked.

#include <string>

#include "host/core/gl/GlObject.h"

namespace fxhost {

// Throws HostError naming `what`, with the driver's log, when a shader does not
// compile or the program does not link.
GlProgram BuildProgram(const char* vertexSource, const char* fragmentSource, const std::string& what);

}  // namespace fxhost
