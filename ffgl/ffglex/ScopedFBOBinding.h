#pragma once
// Saves the draw and read framebuffer bindings and restores both on scope exit,
// so every pass returns to the host's framebuffer.

#include <GL/glew.h>

namespace ffglex {

class ScopedFBOBinding {
 public:
  ScopedFBOBinding() {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_);
  }
  // Saves, then binds fbo for drawing and reading.
  explicit ScopedFBOBinding(GLuint fbo) : ScopedFBOBinding() { glBindFramebuffer(GL_FRAMEBUFFER, fbo); }
  ~ScopedFBOBinding() {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_));
  }
  ScopedFBOBinding(const ScopedFBOBinding&) = delete;
  ScopedFBOBinding& operator=(const ScopedFBOBinding&) = delete;

 private:
  GLint draw_ = 0;
  GLint read_ = 0;
};

}  // namespace ffglex
