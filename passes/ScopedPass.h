#pragma once
// One full-screen draw of a pass: binds its target (viewport at the target's
// size) and program, the textures it samples, and on scope exit unbinds them,
// makes unit 0 active, unbinds the program and restores the framebuffer
// bindings. The caller restores the host viewport at the end of its stage.

#include <optional>

#include "ffgl/ffglex/FFGLFBO.h"
#include "ffgl/ffglex/FFGLScreenQuad.h"
#include "ffgl/ffglex/FFGLShader.h"
#include "ffgl/ffglex/ScopedFBOBinding.h"

namespace passes {

class ScopedPass {
 public:
  ScopedPass(const ffglex::FFGLFBO& target, const ffglex::FFGLShader& program)
      : ScopedPass(target.GetGLID(), target.GetWidth(), target.GetHeight(), program) {}
  ScopedPass(GLuint framebuffer, GLint width, GLint height, const ffglex::FFGLShader& program);
  // Draws into whatever framebuffer and viewport are current.
  explicit ScopedPass(const ffglex::FFGLShader& program);
  ~ScopedPass();
  ScopedPass(const ScopedPass&) = delete;
  ScopedPass& operator=(const ScopedPass&) = delete;

  // Binds a texture to the unit its sampler was tied to when the program was made.
  void Bind(int unit, GLuint texture);
  void Draw(const ffglex::FFGLScreenQuad& quad) const { quad.Draw(); }

 private:
  std::optional<ffglex::ScopedFBOBinding> binding_;
  const ffglex::FFGLShader& program_;
  unsigned unitsBound_ = 0;  // one bit per texture unit
};

}  // namespace passes
