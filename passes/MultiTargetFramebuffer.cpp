/*
 * Attaches the textures of up to four equally sized targets to one framebuffer, for passes with
 * several outputs.
 */
#include "passes/MultiTargetFramebuffer.h"

#include "ffgl/ffglex/GlNames.h"
#include "ffgl/ffglex/ScopedFBOBinding.h"

namespace passes {

// An earlier framebuffer is released first, so after a failed call Exists() is false.
bool MultiTargetFramebuffer::Initialise(std::initializer_list<const ffglex::FFGLFBO*> targets) {
  Release();
  if (targets.size() == 0 || targets.size() > kMaxTargets) return false;
  // Reads the first element, so the empty list has to be rejected above.
  const ffglex::FFGLFBO& first = **targets.begin();
  for (const ffglex::FFGLFBO* target : targets)
    if (!target->Exists() || target->GetWidth() != first.GetWidth() || target->GetHeight() != first.GetHeight())
      return false;

  ffglex::ScopedFBOBinding binding;
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  GLenum outputs[kMaxTargets] = {};
  GLsizei count = 0;
  for (const ffglex::FFGLFBO* target : targets) {
    // List position sets the output: the third target becomes GL_COLOR_ATTACHMENT2.
    outputs[count] = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(count);
    glFramebufferTexture2D(GL_FRAMEBUFFER, outputs[count], GL_TEXTURE_2D, target->GetTextureID(), 0);
    ++count;
  }
  glDrawBuffers(count, outputs);  // kept by the framebuffer
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Release();
    return false;
  }
  width_ = first.GetWidth();
  height_ = first.GetHeight();
  return true;
}

void MultiTargetFramebuffer::Release() {
  // When names cannot be deleted, the handle is just forgotten and the object still returns to its
  // empty state.
  if (framebuffer_ && ffglex::GlNamesDeletable()) glDeleteFramebuffers(1, &framebuffer_);
  framebuffer_ = 0;
  width_ = height_ = 0;
}

}  // namespace passes
