/*
 * Connects effect programs to their textures and uniforms. PrepareEffectProgram runs once for a
 * compiled program, and BindEffectInputs uses its locations for each draw; the two have to agree
 * on the unit numbers.
 */
#include "passes/EffectInputs.h"

#include "passes/AnalysisPasses.h"

namespace passes {

using ffglex::FFGLShader;

EffectUniforms PrepareEffectProgram(const FFGLShader& program) {
  // A unit changed here must change wherever its texture is bound: HistoryRing::Bind, for one,
  // puts the past frames on 9 to 12.
  static constexpr std::pair<const char*, int> kSamplers[] = {
      {"inputTexture", 0}, {"maskField", 1}, {"motionField", 3}, {"preTex", 4},     {"physField", 5},
      {"revealField", 6},  {"stateTex", 8},  {"echoTex0", 9},    {"echoTex1", 10}, {"echoTex2", 11},
      {"echoTex3", 12}};
  for (const auto& [name, unit] : kSamplers) program.SetSamplerUnit(name, unit);
  EffectUniforms u;
  u.maxUV = program.UniformLocation("maxUV");
  u.fieldTexel = program.UniformLocation("fieldTexel");
  u.beatClock = program.UniformLocation("beatClock");
  u.resolution = program.UniformLocation("resolution");
  u.preTexel = program.UniformLocation("preTexel");
  u.stateTexel = program.UniformLocation("stateTexel");
  u.stateDt = program.UniformLocation("stateDt");
  u.stateIter = program.UniformLocation("stateIter");
  u.echoAge = program.UniformLocation("echoAge");
  u.echoCount = program.UniformLocation("echoCount");
  return u;
}

// Sets only the inputs held in EffectInputs. The resolution, pre, state and echo uniforms, and
// units 4, 6 and 8 to 12, are left to the caller.
void BindEffectInputs(PassDraw& pass, const EffectUniforms& uniforms, const EffectInputs& inputs) {
  pass.Bind(0, inputs.input);
  FFGLShader::Set(uniforms.maxUV, inputs.maxU, inputs.maxV);
  FFGLShader::Set(uniforms.fieldTexel, FieldTexelX(), inputs.fieldTexelHeight);
  pass.Bind(1, inputs.maskField);
  FFGLShader::Set(uniforms.beatClock, inputs.beatClock);
  if (inputs.motionField) pass.Bind(3, inputs.motionField);
  // Bound without a test, unlike the motion field, so a zero here unbinds unit 5.
  pass.Bind(5, inputs.physField);
}

}  // namespace passes
