/*
 * Compiles passes in two halves, so that several programs can be started before the first is
 * waited for.
 */
#include "passes/PassProgram.h"

#include "passes/PassShaders.h"

namespace passes {

bool CompilePass(ffglex::FFGLShader& program, const std::string& fragment, SamplerUnits samplers) {
  return StartPass(program, fragment) && FinishPass(program, samplers);
}

std::string WithDefine(const std::string& fragment, const char* name) {
  // Without a newline, find returns npos, and adding 1 wraps it to 0. Otherwise the define lands
  // on line two, as GLSL wants #version first.
  const std::size_t lineEnd = fragment.find('\n') + 1;  // 0 without a line end: the define goes first
  return fragment.substr(0, lineEnd) + "#define " + name + "\n" + fragment.substr(lineEnd);
}

bool StartPass(ffglex::FFGLShader& program, const std::string& fragment) {
  return program.Start(glsl::framework_vertex, fragment);
}

bool FinishPass(ffglex::FFGLShader& program, SamplerUnits samplers) {
  if (!program.Finish()) return false;
  // Sampler units are set after linking, when the uniforms have locations.
  for (const auto& [name, unit] : samplers) program.SetSamplerUnit(name, unit);
  return true;
}

}  // namespace passes
