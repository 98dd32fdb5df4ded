#include "passes/MotionPasses.h"

#include <algorithm>
#include <cmath>

#include "passes/AnalysisPasses.h"
#include "passes/ScopedPass.h"

namespace passes {

float TrailDecay(float motionDecay, float frameStep) {
  const double kept = std::clamp(motionDecay, 0.0f, 0.999f);
  return static_cast<float>(std::pow(kept, 60.0 * static_cast<double>(frameStep)));
}

void RunMotionHistory(const ffglex::FFGLShader& program, const ffglex::FFGLScreenQuad& quad,
                      const ffglex::FFGLFBO& out, const ffglex::FFGLFBO& previous,
                      const MotionHistoryInput& input) {
  ScopedPass pass(out, program);
  pass.Bind("inputTexture", 0, input.texture);
  pass.Bind("prevTex", 1, previous.GetTextureID());
  program.Set("maxUV", input.maxU, input.maxV);
  program.Set("fieldTexel", FieldTexelX(), 1.0f / static_cast<float>(out.GetHeight()));
  program.Set("sens", input.sens);
  program.Set("decay", input.decay);
  program.Set("warm", input.warm);
  pass.Draw(quad);
}

void RunRevealHistory(const ffglex::FFGLShader& program, const ffglex::FFGLScreenQuad& quad,
                      const ffglex::FFGLFBO& out, const ffglex::FFGLFBO& history, const RevealInput& input) {
  ScopedPass pass(out, program);
  pass.Bind("curTex", 0, input.current.GetTextureID());
  pass.Bind("prevTex", 1, input.previous.GetTextureID());
  pass.Bind("histTex", 2, history.GetTextureID());
  program.Set("texel", 1.0f / static_cast<float>(out.GetWidth()), 1.0f / static_cast<float>(out.GetHeight()));
  program.Set("thr", 0.14f - 0.11f * input.motionSens);
  program.Set("decay", input.decay);
  program.Set("warm", input.warm);
  pass.Draw(quad);
}

}  // namespace passes
