/*
 * Sets up a target and program, records the units bound through Bind, and clears the program's
 * other sampler units just before drawing.
 */
#include "passes/PassDraw.h"

namespace passes {

PassDraw::PassDraw(GLuint framebuffer, GLint width, GLint height, const ffglex::FFGLShader& program)
    : program_(program) {
  // The read framebuffer binding stays as it was.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  program_.Use();
}

PassDraw::PassDraw(const ffglex::FFGLShader& program) : program_(program) { program_.Use(); }

void PassDraw::Bind(int unit, GLuint texture) {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, texture);
  unitsBound_ |= 1u << unit;
}

void PassDraw::Draw(const ffglex::FFGLScreenQuad& quad) const {
  // With samplers on units 0 to 2 and units 0 and 2 bound, the mask leaves unit 1 to empty.
  const unsigned empty = program_.SamplerUnits() & ~unitsBound_;
  for (unsigned unit = 0; (empty >> unit) != 0; ++unit) {
    if (!((empty >> unit) & 1u)) continue;
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  quad.Draw();
}

}  // namespace passes
