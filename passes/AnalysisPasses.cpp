#include "passes/AnalysisPasses.h"

#include "passes/ScopedPass.h"

namespace passes {

void RunStabiliser(const ffglex::FFGLShader& program, const ffglex::FFGLScreenQuad& quad,
                   const ffglex::FFGLFBO& out, GLuint input, const ffglex::FFGLFBO& previous,
                   Blend blend) {
  ScopedPass pass(out, program);
  pass.Bind("inputTexture", 0, input);
  pass.Bind("prevTex", 1, previous.GetTextureID());
  program.Set("amin", blend.amin);
  program.Set("warm", blend.warm);
  pass.Draw(quad);
}

void RunMaskField(const ffglex::FFGLShader& fieldProgram, const ffglex::FFGLShader& blurProgram,
                  const ffglex::FFGLScreenQuad& quad, const ffglex::FFGLFBO& raw,
                  const ffglex::FFGLFBO& scratch, const MaskFieldInput& input) {
  const float texelY = 1.0f / static_cast<float>(raw.GetHeight());
  {
    ScopedPass pass(raw, fieldProgram);
    pass.Bind("inputTexture", 0, input.texture);
    fieldProgram.Set("maxUV", input.maxU, input.maxV);
    fieldProgram.Set("fieldTexel", FieldTexelX(), texelY);
    fieldProgram.Set("maskMode", input.maskMode);
    fieldProgram.Set("lumaKey", input.lumaKey);
    pass.Draw(quad);
  }
  struct Axis {
    const ffglex::FFGLFBO& from;
    const ffglex::FFGLFBO& to;
    float dirX, dirY, index;
  };
  for (const Axis& axis : {Axis{raw, scratch, FieldTexelX(), 0.0f, 0.0f},
                           Axis{scratch, raw, 0.0f, texelY, 1.0f}}) {
    ScopedPass pass(axis.to, blurProgram);
    pass.Bind("src", 0, axis.from.GetTextureID());
    blurProgram.Set("dir", axis.dirX, axis.dirY);
    blurProgram.Set("passIndex", axis.index);
    pass.Draw(quad);
  }
}

void RunFieldSmoothing(const ffglex::FFGLShader& program, const ffglex::FFGLScreenQuad& quad,
                       const ffglex::FFGLFBO& out, const ffglex::FFGLFBO& current,
                       const ffglex::FFGLFBO& previous, Blend blend) {
  ScopedPass pass(out, program);
  pass.Bind("curTex", 0, current.GetTextureID());
  pass.Bind("prevTex", 1, previous.GetTextureID());
  program.Set("amin", blend.amin);
  program.Set("warm", blend.warm);
  pass.Draw(quad);
}

}  // namespace passes
