/*
 * Joins two equally sized textures in one framebuffer. Initialise drops what it held before, and
 * every failure leaves the object empty, with Exists() false and a size of zero.
 */
#include "passes/DualTargetFramebuffer.h"

#include "ffgl/ffglex/ScopedFBOBinding.h"

namespace passes {

bool DualTargetFramebuffer::Initialise(const ffglex::FFGLFBO& first, const ffglex::FFGLFBO& second) {
  Release();
  if (!first.Exists() || !second.Exists() || first.GetWidth() != second.GetWidth() ||
      first.GetHeight() != second.GetHeight())
    return false;
  // Puts the caller's binding back on every return below.
  ffglex::ScopedFBOBinding binding;
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, first.GetTextureID(), 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, second.GetTextureID(), 0);
  const GLenum outputs[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
  // A new framebuffer draws to attachment 0 only, so without this call output 1 would be lost.
  glDrawBuffers(2, outputs);  // kept by the framebuffer
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Release();
    return false;
  }
  width_ = first.GetWidth();
  height_ = first.GetHeight();
  return true;
}

void DualTargetFramebuffer::Release() {
  // The handle is zeroed afterwards, so Release can be called repeatedly.
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  framebuffer_ = 0;
  width_ = height_ = 0;
}

}  // namespace passes
