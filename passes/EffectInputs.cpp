#include "passes/EffectInputs.h"

#include "passes/AnalysisPasses.h"

namespace passes {

void BindEffectInputs(ScopedPass& pass, const EffectInputs& inputs) {
  const ffglex::FFGLShader& program = pass.Program();
  pass.Bind("inputTexture", 0, inputs.input);
  program.Set("maxUV", inputs.maxU, inputs.maxV);
  program.Set("fieldTexel", FieldTexelX(), inputs.fieldTexelHeight);
  pass.Bind("maskField", 1, inputs.maskField);
  program.Set("beatClock", inputs.beatClock);
  if (inputs.motionField) pass.Bind("motionField", 3, inputs.motionField);
  pass.Bind("physField", 5, inputs.physField);
}

}  // namespace passes
