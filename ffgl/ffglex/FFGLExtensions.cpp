#include "ffgl/ffglex/FFGLExtensions.h"

#include <GL/glew.h>

#include <atomic>
#include <mutex>
#include <string>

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

// Loads the entry points; on failure, why.
bool Load(std::string& why) {
  glewExperimental = GL_TRUE;
  const GLenum result = glewInit();
  // Under EGL, GLEW's GLX step reports "no GLX display" after the core entry
  // points have already been loaded; that is success for us.
  const bool ok = result == GLEW_OK ||
                  (result == GLEW_ERROR_NO_GLX_DISPLAY && CoreEntryPointsLoaded());
  // GLEW's extension probing may leave an error flag the host would inherit.
  while (ok && glGetError() != GL_NO_ERROR) {
  }
  if (!ok) why = std::string("GLEW initialisation failed: ") + reinterpret_cast<const char*>(glewGetErrorString(result));
  return ok && CoreEntryPointsLoaded();
}

}  // namespace

// The host's log function is called after the lock is let go: it may call in.
bool InitGLExtensions() {
  if (loaded) return true;
  std::string why;
  {
    const std::lock_guard<std::mutex> lock(loading);
    if (!loaded) loaded = Load(why);
  }
  if (!why.empty()) Log(why);
  return loaded;
}

bool GLExtensionsLoaded() { return loaded; }

}  // namespace ffglex
