#include "ffgl/ffglex/ScopedHostState.h"

#include <cstddef>

namespace ffglex {

ScopedHostState::ScopedHostState() {
  GLint framebuffer = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
  target_.drawFramebuffer = static_cast<GLuint>(framebuffer);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &framebuffer);
  target_.readFramebuffer = static_cast<GLuint>(framebuffer);
  glGetIntegerv(GL_VIEWPORT, target_.viewport);

  for (std::size_t i = 0; i < sizeof kCapabilities / sizeof kCapabilities[0]; ++i) {
    enabled_[i] = glIsEnabled(kCapabilities[i]);
    if (enabled_[i]) glDisable(kCapabilities[i]);
  }
  glGetBooleanv(GL_COLOR_WRITEMASK, colourMask_);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glGetIntegerv(GL_POLYGON_MODE, polygonMode_);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &unpackBuffer_);
  glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
  for (GLuint unit = 0; unit < kTextureUnitsUsed; ++unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glGetIntegerv(GL_SAMPLER_BINDING, &samplers_[unit]);
    if (samplers_[unit]) glBindSampler(unit, 0);
  }
  glActiveTexture(GL_TEXTURE0);
}

ScopedHostState::~ScopedHostState() {
  glUseProgram(0);
  for (GLuint unit = 0; unit < kTextureUnitsUsed; ++unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (samplers_[unit]) glBindSampler(unit, static_cast<GLuint>(samplers_[unit]));
  }
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(unpackBuffer_));
  glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(polygonMode_[0]));
  glColorMask(colourMask_[0], colourMask_[1], colourMask_[2], colourMask_[3]);
  for (std::size_t i = 0; i < sizeof kCapabilities / sizeof kCapabilities[0]; ++i)
    if (enabled_[i]) glEnable(kCapabilities[i]);
  target_.Bind();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.readFramebuffer);
}

}  // namespace ffglex
