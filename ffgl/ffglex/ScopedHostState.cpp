#include "ffgl/ffglex/ScopedHostState.h"

namespace ffglex {
namespace {
// The framework samples from units 0 to 12; the host's unit 0 binding is
// cleared with them.
constexpr GLenum kTextureUnitsUsed = 13;
}  // namespace

ScopedHostState::ScopedHostState() {
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer_);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer_);
  glGetIntegerv(GL_VIEWPORT, viewport_);
}

ScopedHostState::~ScopedHostState() {
  glUseProgram(0);
  for (GLenum unit = 0; unit < kTextureUnitsUsed; ++unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer_));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer_));
  glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
}

}  // namespace ffglex
