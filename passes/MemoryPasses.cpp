/*
 * Steps a feedback state by running the hook program into a ping-pong pair. Run sizes the pair,
 * picks the time step, clears after a gap, then repeats a draw that reads the current target,
 * writes the other and flips. The same Bind serves those iterations and the pass that reads the
 * result later, so both see one step_.
 */
#include "passes/MemoryPasses.h"

#include <algorithm>

#include "ffgl/ffglex/ScopedFBOBinding.h"
#include "passes/ClearTarget.h"
#include "passes/OptionalTargetSizes.h"

namespace passes {
namespace {

constexpr float kFirstStep = 0.016666668f;  // 1/60 s

// A 2 ms gap counts as 1/240 s and a 0.5 s one as 1/15 s.
float StateStep(double elapsed) {
  return static_cast<float>(std::clamp(elapsed, 1.0 / 240.0, 1.0 / 15.0));
}

void ClearToZero(const fx::PingPong& pair) {
  const ffglex::ScopedFBOBinding binding;
  for (const ffglex::FFGLFBO& target : pair.targets) passes::ClearToZero(target);
}

}  // namespace

bool MemoryPasses::Compile(const ffglqs::Plugin& plugin, const std::string& source) {
  return hook_.Compile(plugin, source);
}

void MemoryPasses::Release() {
  hook_.program.FreeGLResources();
  pair_.Release();
  size_ = {};
  lastTime_ = -1.0;
}

// Also true when allocation fails: size_ is then zero, so Valid() is false and the next call tries
// again.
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
  // New textures have undefined contents, so a reallocation clears even when time ran on normally.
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
    // PassDraw comes first because it makes the program current, and the uniforms set below go to
    // the current program.
    PassDraw pass(pair_.Next(), hook_.program);
    ffglex::FFGLShader::Set(hook_.uniforms.stateIter, i);
    plugin.SendHostUniforms(hook_.program, hook_.host);
    ffglex::FFGLShader::Set(hook_.uniforms.resolution, static_cast<float>(frame.viewport.width),
                            static_cast<float>(frame.viewport.height));
    BindEffectInputs(pass, hook_.uniforms, inputs);
    Bind(pass, hook_.uniforms);  // the previous iteration's result
    if (bindPre) frame.pre->Bind(pass, hook_.uniforms);
    pass.Draw(quad);
    // Three iterations from index 0 write targets 1, 0 and 1, leaving 1 current.
    pair_.Flip();
  }
}

// Needs Valid(), since size_ is a divisor.
void MemoryPasses::Bind(PassDraw& pass, const EffectUniforms& uniforms) const {
  pass.Bind(8, pair_.Current().GetTextureID());
  ffglex::FFGLShader::Set(uniforms.stateTexel, 1.0f / static_cast<float>(size_.width),
                          1.0f / static_cast<float>(size_.height));
  ffglex::FFGLShader::Set(uniforms.stateDt, step_);
}

}  // namespace passes
