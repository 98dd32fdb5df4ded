/*
 * Binds a pass's state on construction and undoes it in the destructor, using a bit mask to
 * remember the texture units.
 */
#include "passes/ScopedPass.h"

namespace passes {

ScopedPass::ScopedPass(GLuint framebuffer, GLint width, GLint height, const ffglex::FFGLShader& program)
    : program_(program) {
  // The other constructor leaves binding_ empty, so it has no framebuffer to restore.
  binding_.emplace(framebuffer);
  glViewport(0, 0, width, height);
  program_.Use();
}

ScopedPass::ScopedPass(const ffglex::FFGLShader& program) : program_(program) { program_.Use(); }

void ScopedPass::Bind(int unit, GLuint texture) {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, texture);
  unitsBound_ |= 1u << unit;
}


ScopedPass::~ScopedPass() {
  // Shifting ends the loop after the highest bound unit: units 1 and 3 take four steps. binding_
  // is destroyed after this body, so the framebuffer comes back last.
  for (int unit = 0; unitsBound_ != 0; ++unit, unitsBound_ >>= 1) {
    if (!(unitsBound_ & 1u)) continue;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  glActiveTexture(GL_TEXTURE0);
  glUseProgram(0);
}

}  // namespace passes
