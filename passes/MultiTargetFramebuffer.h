#pragma once
// One framebuffer that draws into the colour textures of several targets of the
// same size at once (outputs 0, 1, ... of a fragment shader, in the order
// given), so a pass that updates several states evaluates its update once. It
// borrows the textures; the targets keep owning them and must outlive it.

#include <initializer_list>

#include "ffgl/ffglex/FFGLFBO.h"

namespace passes {

class MultiTargetFramebuffer {
 public:
  static constexpr int kMaxTargets = 4;

  MultiTargetFramebuffer() = default;
  MultiTargetFramebuffer(const MultiTargetFramebuffer&) = delete;
  MultiTargetFramebuffer& operator=(const MultiTargetFramebuffer&) = delete;

  // False (and nothing made) when a target is missing, the sizes differ, there
  // are more than kMaxTargets or the framebuffer is incomplete. The caller's
  // framebuffer binding is kept.
  bool Initialise(std::initializer_list<const ffglex::FFGLFBO*> targets);
  void Release();

  bool Exists() const { return framebuffer_ != 0; }
  GLuint GetGLID() const { return framebuffer_; }
  GLint GetWidth() const { return width_; }
  GLint GetHeight() const { return height_; }

 private:
  GLuint framebuffer_ = 0;
  GLint width_ = 0, height_ = 0;
};

}  // namespace passes
