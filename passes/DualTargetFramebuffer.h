#pragma once
// One framebuffer that draws into the colour textures of two targets of the same
// size at once (outputs 0 and 1 of a fragment shader), so a pass that updates two
// states evaluates its update once. It borrows the textures; the targets keep
// owning them and must outlive it.

#include "ffgl/ffglex/FFGLFBO.h"

namespace passes {

class DualTargetFramebuffer {
 public:
  DualTargetFramebuffer() = default;
  DualTargetFramebuffer(const DualTargetFramebuffer&) = delete;
  DualTargetFramebuffer& operator=(const DualTargetFramebuffer&) = delete;

  // False (and nothing made) when either target is missing, the sizes differ or
  // the framebuffer is incomplete. The caller's framebuffer binding is kept.
  bool Initialise(const ffglex::FFGLFBO& first, const ffglex::FFGLFBO& second);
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
