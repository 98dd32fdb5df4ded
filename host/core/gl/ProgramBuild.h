#pragma once
// The host's own small GL programs: a vertex and a fragment shader, compiled and linked.

#include <string>

#include "host/core/gl/GlObject.h"

namespace fxhost {

// The vertex shader of a full-screen pass drawn as three vertices without buffers:
// corners (0,0), (2,0) and (0,2), one triangle whose unit square covers the viewport,
// with `uv` running 0..1 over it.
extern const char* const kFullScreenVertexSource;

// Throws HostError naming `what`, with the driver's log, when a shader does not
// compile or the program does not link.
GlProgram BuildProgram(const char* vertexSource, const char* fragmentSource, const std::string& what);

}  // namespace fxhost
