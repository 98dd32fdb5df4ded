#include "ffgl/ffglex/FFGLExtensions.h"

#include <GL/glew.h>

#include <atomic>
#include <mutex>

#include "ffgl/ffglex/FFGLLog.h"

namespace ffglex {
namespace {

bool CoreEntryPointsLoaded() {
  return glCreateProgram && glGenFramebuffers && glGenVertexArrays && glUniform1i &&
         glBindFramebuffer && glGetStringi;
}

// Hosts may start instances on several threads at once; GLEW's entry points are
// process-wide, so one thread loads them while the others wait.
std::mutex loading;
std::atomic<bool> loaded{false};

bool Load() {
  glewExperimental = GL_TRUE;
  const GLenum result = glewInit();
  // Under EGL, GLEW's GLX step reports "no GLX display" after the core entry
  // points have already been loaded; that is success for us.
  const bool ok = result == GLEW_OK ||
                  (result == GLEW_ERROR_NO_GLX_DISPLAY && CoreEntryPointsLoaded());
  // GLEW's extension probing may leave an error flag the host would inherit.
  while (ok && glGetError() != GL_NO_ERROR) {
  }
  if (!ok) Log(std::string("GLEW initialisation failed: ") +
               reinterpret_cast<const char*>(glewGetErrorString(result)));
  return ok && CoreEntryPointsLoaded();
}

}  // namespace

bool InitGLExtensions() {
  if (loaded) return true;
  const std::lock_guard<std::mutex> lock(loading);
  if (!loaded) loaded = Load();
  return loaded;
}

bool GLExtensionsLoaded() { return loaded; }

}  // namespace ffglex
