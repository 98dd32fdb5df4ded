#pragma once
// The GL state a plug-in must hand back from PROCESS_OPENGL, INSTANTIATE_GL,
// DEINSTANTIATE_GL and RESIZE: the defaults, except the host's framebuffer and viewport.

#include <GL/glew.h>

#include <string>
#include <vector>

#include "ffgl/FFGL.h"

namespace fxhost {

struct ExpectedGlState {
  GLuint framebuffer = 0;  // both draw and read
  FFGLViewportStruct viewport{};
};

// One readable line per difference; empty when the state is as expected. Leaves the
// state as it found it.
std::vector<std::string> CheckGlState(const ExpectedGlState& expected);

// What a host does before calling the plug-in: defaults everywhere, then its own
// framebuffer and viewport.
void SetDefaultGlState(const ExpectedGlState& state);

}  // namespace fxhost
