#include "passes/HistoryRing.h"

#include <algorithm>

#include "passes/OptionalTargetSizes.h"
#include "passes/PassProgram.h"
#include "passes/PassShaders.h"

namespace passes {
namespace {

// A gap above 1.5 s is a pause, after which the past frames are too old to
// show. A capture interval of 0.75 s or more already spaces captures by that
// much, so with long intervals (a long Delay) only a gap of twice the interval,
// a whole capture missed, is a pause: otherwise every capture would refill and
// the four past frames would always be the same picture.
double PauseAfter(double interval) { return std::max(1.5, 2.0 * interval); }

}  // namespace

void HistoryRing::Start() { StartPass(copyProgram_, glsl::history_copy); }

bool HistoryRing::Compile() {
  Start();
  if (!FinishPass(copyProgram_, {{"inputTexture", 0}})) return false;
  copyMaxUV_ = copyProgram_.UniformLocation("maxUV");
  return true;
}

void HistoryRing::Release() {
  copyProgram_.FreeGLResources();
  for (ffglex::FFGLFBO& slot : slots_) slot.Release();
  size_ = {};
  head_ = 0;
  lastCapture_ = -1.0;
}

bool HistoryRing::PrepareSlots(fx::Size size) {
  if (size_ == size && slots_[0].Exists()) return false;
  bool made = true;
  for (int i = 0; i < kMaxFrames; ++i) {
    slots_[i].Release();
    if (made && i < settings_.frames) made = slots_[i].Initialise(size.width, size.height, GL_RGBA8);
  }
  // Nothing half-made is ever drawn into or bound.
  if (!made)
    for (ffglex::FFGLFBO& slot : slots_) slot.Release();
  size_ = made ? size : fx::Size{};
  return true;
}

void HistoryRing::Capture(const ffglex::FFGLScreenQuad& quad, const HistoryCapture& c) {
  bool refill = PrepareSlots(HistoryOrStateSize(c.viewport.width, c.viewport.height, settings_.scale));
  const double interval = c.delay ? std::max(*c.delay, 0.02f) : settings_.interval;
  double gap = 1e9;
  if (lastCapture_ < 0.0) {
    refill = true;
  } else {
    gap = c.now - lastCapture_;
    if (gap < 0.0 || gap > PauseAfter(interval)) refill = true;
  }
  if (!Valid() || (!refill && gap < interval)) return;

  const auto copyInto = [&](int slot) {
    PassDraw pass(slots_[slot], copyProgram_);
    pass.Bind(0, c.input);
    ffglex::FFGLShader::Set(copyMaxUV_, c.maxU, c.maxV);
    pass.Draw(quad);
    captureTimes_[slot] = c.now;
  };
  if (refill) {
    for (int slot = 0; slot < settings_.frames; ++slot) copyInto(slot);
    head_ = 0;
  } else {
    copyInto(head_);
    head_ = (head_ + 1) % settings_.frames;
  }
  lastCapture_ = c.now;
}

void HistoryRing::Bind(PassDraw& pass, const EffectUniforms& uniforms, double now) const {
  float ages[kMaxFrames];
  for (int i = 0; i < kMaxFrames; ++i) {
    // C++'s % keeps the dividend's sign, as the slot rule wants.
    const int slot = ((head_ - 1 - std::min(i, settings_.frames - 1)) % settings_.frames + settings_.frames) % settings_.frames;
    pass.Bind(9 + i, slots_[slot].GetTextureID());
    const double age = now - captureTimes_[slot];
    ages[i] = age > 0.0 ? static_cast<float>(age) : 0.0f;
  }
  ffglex::FFGLShader::Set(uniforms.echoAge, ages[0], ages[1], ages[2], ages[3]);
  ffglex::FFGLShader::Set(uniforms.echoCount, settings_.frames);
}

}  // namespace passes
