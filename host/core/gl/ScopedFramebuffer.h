#pragma once
// Binds a framebuffer to one target for the scope, then puts the previous one back.

#include <GL/glew.h>

namespace fxhost {

class ScopedFramebuffer {
 public:
  ScopedFramebuffer(GLenum target, GLuint name) : target_(target), previous_(Current(target)) {
    glBindFramebuffer(target_, name);
  }
  ~ScopedFramebuffer() { glBindFramebuffer(target_, previous_); }
  ScopedFramebuffer(const ScopedFramebuffer&) = delete;
  ScopedFramebuffer& operator=(const ScopedFramebuffer&) = delete;

 private:
  static GLuint Current(GLenum target) {
    GLint name = 0;
    glGetIntegerv(target == GL_READ_FRAMEBUFFER ? GL_READ_FRAMEBUFFER_BINDING : GL_DRAW_FRAMEBUFFER_BINDING, &name);
    return static_cast<GLuint>(name);
  }
  GLenum target_;
  GLuint previous_;
};

}  // namespace fxhost
