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

  // Only starts compiling; Compile then finds it started.
  void Start(const ffglqs::Plugin& plugin, const std::string& source) {
    program.Start(plugin.VertexShaderCode(), plugin.ComposeFragmentShader(source));
  }
  bool Compile(const ffglqs::Plugin& plugin, const std::string& source) {
    Start(plugin, source);
    if (!program.Finish()) return false;
    host = plugin.ResolveHostUniforms(program);
    uniforms = PrepareEffectProgram(program);
    return true;
  }
};

}  // namespace passes
