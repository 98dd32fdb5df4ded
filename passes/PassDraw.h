#pragma once
// One full-screen draw of a pass: binds its target for drawing (viewport at the
// target's size), its program and the textures it samples. Nothing is asked of
// GL and nothing is given back per pass: the frame binds the host's framebuffer
// and viewport again at the end of each stage (ffglex::HostTarget), and the
// host call's exit restores the host's state and unbinds every texture once.
// Textures an earlier pass bound stay bound; at the draw, every unit the
// program samples that this pass did not bind is emptied, so a program never
// reads a texture left from another pass, nor the target it draws into.

#include "ffgl/ffglex/FFGLFBO.h"
#include "ffgl/ffglex/FFGLScreenQuad.h"
#include "ffgl/ffglex/FFGLShader.h"

namespace passes {

class PassDraw {
 public:
  PassDraw(const ffglex::FFGLFBO& target, const ffglex::FFGLShader& program)
      : PassDraw(target.GetGLID(), target.GetWidth(), target.GetHeight(), program) {}
  PassDraw(GLuint framebuffer, GLint width, GLint height, const ffglex::FFGLShader& program);
  // Draws into whatever framebuffer and viewport are current.
  explicit PassDraw(const ffglex::FFGLShader& program);
  PassDraw(const PassDraw&) = delete;
  PassDraw& operator=(const PassDraw&) = delete;

  // Binds a texture to the unit its sampler was tied to when the program was made.
  void Bind(int unit, GLuint texture);
  void Draw(const ffglex::FFGLScreenQuad& quad) const;

 private:
  const ffglex::FFGLShader& program_;
  unsigned unitsBound_ = 0;  // one bit per texture unit
};

}  // namespace passes
