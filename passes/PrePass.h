#pragma once
// The effect's pre pass: its fxPre hook evaluated into a smaller target (16-bit
// float, or 32-bit on a fixed grid) before the memory and main passes, which read
// it as preTex.

#include <string>

#include "ffgl/ffglex/FFGLFBO.h"
#include "ffgl/ffglex/FFGLShader.h"
#include "ffgl/ffglqs/Plugin.h"
#include "passes/EffectHookProgram.h"
#include "passes/EffectInputs.h"
#include "passes/OptionalTargetSizes.h"

namespace passes {

class PrePass {
 public:
  explicit PrePass(const PreSettings& settings) : settings_(settings) {}

  // Composed and compiled like the effect's main pass.
  void Start(const ffglqs::Plugin& plugin, const std::string& source) { hook_.Start(plugin, source); }
  bool Compile(const ffglqs::Plugin& plugin, const std::string& source);
  void Release();

  // Sizes the target from the internal render size and draws into it; skipped
  // when the target cannot be made. The caller restores the host viewport.
  void Run(const ffglqs::Plugin& plugin, const ffglex::FFGLScreenQuad& quad, fx::Size renderSize, int unclampedRenderHeight,
           const EffectInputs& inputs);
  bool Valid() const { return size_.width > 0; }
  // preTex on unit 4 and preTexel, for the memory and main passes.
  void Bind(PassDraw& pass, const EffectUniforms& uniforms) const;

 private:
  bool Prepare(fx::Size size);

  PreSettings settings_;
  EffectHookProgram hook_;
  ffglex::FFGLFBO target_;
  fx::Size size_;
};

}  // namespace passes
