#pragma once
// The program of an effect's pre or memory pass: composed and compiled exactly
// like the effect's main pass, with the host's and the framework's uniform
// locations resolved once.

#include <string>

#include "ffgl/ffglex/FFGLShader.h"
#include "ffgl/ffglqs/Plugin.h"
#include "passes/EffectInputs.h"

namespace passes {

struct EffectHookProgram {
  ffglex::FFGLShader program;
  ffglqs::HostUniforms host;
  EffectUniforms uniforms;

  bool Compile(const ffglqs::Plugin& plugin, const std::string& source) {
    if (!program.Compile(plugin.VertexShaderCode(), plugin.ComposeFragmentShader(source))) return false;
    host = plugin.ResolveHostUniforms(program);
    uniforms = PrepareEffectProgram(program);
    return true;
  }
};

}  // namespace passes
