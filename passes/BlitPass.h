#pragma once
// Draws a target into the framebuffer and viewport in force, texel for texel at
// uv; linear filtering scales it.

#include "ffgl/ffglex/FFGLFBO.h"
#include "ffgl/ffglex/FFGLScreenQuad.h"
#include "ffgl/ffglex/FFGLShader.h"

namespace passes {

class BlitPass {
 public:
  void Start();  // only starts compiling; Compile then finds it started
  bool Compile();
  void Release() { program_.FreeGLResources(); }
  void Run(const ffglex::FFGLScreenQuad& quad, const ffglex::FFGLFBO& source) const;

 private:
  ffglex::FFGLShader program_;
};

}  // namespace passes
