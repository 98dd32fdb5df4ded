/*
 * Builds a texture-backed framebuffer in one step and undoes all of it when GL rejects it.
 * Initialise turns down bad requests before it touches GL, and the scoped bindings put the
 * caller's state back on both later exits. A non-zero fboID_ marks the target as existing, so a
 * new size needs Release first.
 */
#include "ffgl/ffglex/FFGLFBO.h"

#include <atomic>

#include "ffgl/ffglex/GlNames.h"
#include "ffgl/ffglex/ScopedFBOBinding.h"
#include "ffgl/ffglex/ScopedTextureBinding.h"

namespace ffglex {
namespace {
// Larger than any texture a host will hand us; also keeps the byte count of a
// float RGBA texture far from overflowing.
constexpr GLint kMaxTargetSize = 16384;

std::atomic<int> initialisationsLeft{-1};  // negative: no limit

void DrainErrors() {
  while (glGetError() != GL_NO_ERROR) {
  }
}
}  // namespace

bool FFGLFBO::Initialise(GLint width, GLint height, GLint internalFormat) {
  if (Exists()) return false;
  if (width <= 0 || height <= 0 || width > kMaxTargetSize || height > kMaxTargetSize) return false;
  // With a count of 2, two requests of valid size pass (2, 1, 0) and later ones stop here, since 0
  // is not decremented.
  if (initialisationsLeft == 0) return false;
  if (initialisationsLeft > 0) --initialisationsLeft;

  ScopedFBOBinding fboBinding;
  ScopedTextureBinding textureBinding(GL_TEXTURE_2D);
  // An error left by earlier code would otherwise be read below as a failure of this target.
  DrainErrors();

  glGenFramebuffers(1, &fboID_);
  glGenTextures(1, &textureID_);
  width_ = width;
  height_ = height;
  internalFormat_ = internalFormat;

  glBindTexture(GL_TEXTURE_2D, textureID_);
  // No pixels are uploaded, but GL still checks that format and type form a legal pair.
  const GLenum pixelType = internalFormat == GL_RGBA8 ? GL_UNSIGNED_BYTE : GL_FLOAT;
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, GL_RGBA, pixelType, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  glBindFramebuffer(GL_FRAMEBUFFER, fboID_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textureID_, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // An out-of-memory texture shows up as an error, not always as incompleteness.
  const bool clean = glGetError() == GL_NO_ERROR;
  DrainErrors();

  if (!complete || !clean) {
    // The new objects are still bound here; deleting them drops those bindings to 0 before the
    // scoped bindings restore the caller's.
    Release();
    return false;
  }
  return true;
}

void FailTargetInitialisationsAfter(int count) { initialisationsLeft = count; }

void FFGLFBO::Release() {
  if (GlNamesDeletable()) {
    if (fboID_) glDeleteFramebuffers(1, &fboID_);
    if (depthBufferID_) glDeleteRenderbuffers(1, &depthBufferID_);
    if (textureID_) glDeleteTextures(1, &textureID_);
  }
  // Zeroed even when the names may not be deleted, so that Exists turns false and no stale name is
  // used later.
  fboID_ = depthBufferID_ = textureID_ = 0;
  width_ = height_ = internalFormat_ = 0;
}

}  // namespace ffglex
