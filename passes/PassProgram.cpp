#include "passes/PassProgram.h"

#include "passes/PassShaders.h"

namespace passes {

bool CompilePass(ffglex::FFGLShader& program, const std::string& fragment, SamplerUnits samplers) {
  return StartPass(program, fragment) && FinishPass(program, samplers);
}

bool StartPass(ffglex::FFGLShader& program, const std::string& fragment) {
  return program.Start(glsl::framework_vertex, fragment);
}

bool FinishPass(ffglex::FFGLShader& program, SamplerUnits samplers) {
  if (!program.Finish()) return false;
  for (const auto& [name, unit] : samplers) program.SetSamplerUnit(name, unit);
  return true;
}

}  // namespace passes
