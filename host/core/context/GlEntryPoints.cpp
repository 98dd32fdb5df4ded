#include "host/core/context/GlEntryPoints.h"

#include <GL/glew.h>

#include <string>

#include "host/core/base/HostError.h"
#include "host/core/context/GlDriver.h"

namespace fxhost {

std::string LoadGlEntryPoints() {
  glewExperimental = GL_TRUE;
  const GLenum result = glewInit();
  // GLEW built for GLX reports a missing GLX display after it has loaded the
  // GL entry points; under EGL that is expected, anything else is a failure.
  if (result != GLEW_OK && result != GLEW_ERROR_NO_GLX_DISPLAY)
    throw HostError(std::string("glewInit failed: ") + reinterpret_cast<const char*>(glewGetErrorString(result)));
  if (!glCreateProgram || !glGenFramebuffers || !glBindVertexArray || !glBindSampler)
    throw HostError("glewInit did not load the GL core entry points");
  while (glGetError() != GL_NO_ERROR) {
  }
  const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  RequireChosenGlDriver(renderer);
  return std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + " / " + renderer;
}

}  // namespace fxhost
