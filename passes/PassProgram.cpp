#include "passes/PassProgram.h"

#include "passes/PassShaders.h"

namespace passes {

bool CompilePass(ffglex::FFGLShader& program, const std::string& fragment, SamplerUnits samplers) {
  if (!program.Compile(glsl::framework_vertex, fragment)) return false;
  for (const auto& [name, unit] : samplers) program.SetSamplerUnit(name, unit);
  return true;
}

}  // namespace passes
