#pragma once
// The generic inertia's spiral average of the spring displacement, once per
// physics-field texel into a target of the field's size, so that the main pass
// reads one texel per pixel instead of nine.

#include "ffgl/ffglex/FFGLFBO.h"
#include "ffgl/ffglex/FFGLScreenQuad.h"
#include "ffgl/ffglex/FFGLShader.h"

namespace passes {

class InertiaMeanPass {
 public:
  void Start();  // only starts compiling; Compile then finds it started
  bool Compile();
  void Release() { program_.FreeGLResources(); }
  // `aspect`: the main pass's height over its width, so the spiral is circular there.
  void Run(const ffglex::FFGLScreenQuad& quad, const ffglex::FFGLFBO& out, const ffglex::FFGLFBO& physics,
           float aspect) const;

 private:
  ffglex::FFGLShader program_;
  GLint aspect_ = -1;
};

}  // namespace passes
