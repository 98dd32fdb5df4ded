#pragma once
// The GL state a plug-in must hand back from PROCESS_OPENGL, INSTANTIATE_GL,
// DEINSTANTIATE_GL and RESIZE: the defaults, except the host's framebuffer and
// viewport and whatever else the host left set when it called.

#include <GL/glew.h>

#include <string>
#include <vector>

#include "ffgl/FFGL.h"

namespace fxhost {

// How client memory is read (unpack) or written (pack); the GL defaults unless set.
struct PixelStore {
  GLint swapBytes = GL_FALSE, lsbFirst = GL_FALSE;
  GLint rowLength = 0, skipRows = 0, skipPixels = 0, alignment = 4, imageHeight = 0, skipImages = 0;
};

// The texture units a host leaves its sampler on: the 16 that OpenGL 4.1
// guarantees to a fragment shader, all of which a plug-in may use.
constexpr GLint kHostSamplerUnits = 16;

// What a careless host leaves set and bound from its own drawing when it calls the
// plug-in; nothing by default. All of it must come back as the host left it, except
// the texture, which hosts expect unbound.
struct HostLeftovers {
  PixelStore unpack, pack;
  GLuint sampler = 0;  // bound on units 0 to kHostSamplerUnits - 1
  GLuint unpackBuffer = 0, packBuffer = 0;
  GLuint texture = 0;  // a 2D texture bound on unit 0
};

struct ExpectedGlState {
  GLuint framebuffer = 0;  // both draw and read
  FFGLViewportStruct viewport{};
  HostLeftovers leftovers{};
};

// One readable line per difference; empty when the state is as expected. Leaves the
// state as it found it.
std::vector<std::string> CheckGlState(const ExpectedGlState& expected);

// What a host does before calling the plug-in: defaults everywhere, then its own
// framebuffer and viewport and whatever `state.leftovers` says it leaves.
void SetDefaultGlState(const ExpectedGlState& state);

}  // namespace fxhost
