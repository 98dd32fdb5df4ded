#include "passes/MemoryPasses.h"

#include <algorithm>

#include "passes/OptionalTargetSizes.h"

namespace passes {
namespace {

constexpr float kFirstStep = 0.016666668f;  // 1/60 s

float StateStep(double elapsed) {
  return static_cast<float>(std::clamp(elapsed, 1.0 / 240.0, 1.0 / 15.0));
}

void ClearToZero(const fx::PingPong& pair) {
  const GLfloat zero[4] = {0, 0, 0, 0};
  for (const ffglex::FFGLFBO& target : pair.targets) {
    ffglex::ScopedFBOBinding binding(target.GetGLID());
    glClearBufferfv(GL_COLOR, 0, zero);  // leaves the clear colour alone
  }
}

}  // namespace

bool MemoryPasses::Compile(const ffglqs::Plugin& plugin, const std::string& source) {
  if (!program_.Compile(plugin.VertexShaderCode(), plugin.ComposeFragmentShader(source))) return false;
  hostUniforms_ = plugin.ResolveHostUniforms(program_);
  uniforms_ = PrepareEffectProgram(program_);
  return true;
}

void MemoryPasses::Release() {
  program_.FreeGLResources();
  pair_.Release();
  size_ = {};
  lastTime_ = -1.0;
}

bool MemoryPasses::Prepare(fx::Size size) {
  if (size_ == size && pair_.targets[0].Exists()) return false;
  const bool made = pair_.Initialise(size.width, size.height, GL_RGBA16F);
  size_ = made ? size : fx::Size{};
  return true;
}

void MemoryPasses::Run(const ffglqs::Plugin& plugin, const ffglex::FFGLScreenQuad& quad, const MemoryFrame& frame,
                       const EffectInputs& inputs) {
  const bool reallocated =
      Prepare(HistoryOrStateSize(frame.viewport.width, frame.viewport.height, settings_.scale));
  const double elapsed = frame.now - lastTime_;
  if (lastTime_ < 0.0 || elapsed < 0.0 || elapsed > 1.0 || reallocated) {
    step_ = kFirstStep;
    if (Valid()) ClearToZero(pair_);
  } else {
    step_ = StateStep(elapsed);
  }
  lastTime_ = frame.now;
  if (!Valid()) return;

  const bool bindPre = frame.pre && frame.pre->Valid();
  for (int i = 0; i < settings_.iterations; ++i) {
    ScopedPass pass(pair_.Next(), program_);
    ffglex::FFGLShader::Set(uniforms_.stateIter, i);
    plugin.SendHostUniforms(hostUniforms_);
    ffglex::FFGLShader::Set(uniforms_.resolution, static_cast<float>(frame.viewport.width),
                            static_cast<float>(frame.viewport.height));
    BindEffectInputs(pass, uniforms_, inputs);
    Bind(pass, uniforms_);  // the previous iteration's result
    if (bindPre) frame.pre->Bind(pass, uniforms_);
    pass.Draw(quad);
    pair_.Flip();
  }
}

void MemoryPasses::Bind(ScopedPass& pass, const EffectUniforms& uniforms) const {
  pass.Bind(8, pair_.Current().GetTextureID());
  ffglex::FFGLShader::Set(uniforms.stateTexel, 1.0f / static_cast<float>(size_.width),
                          1.0f / static_cast<float>(size_.height));
  ffglex::FFGLShader::Set(uniforms.stateDt, step_);
}

}  // namespace passes
