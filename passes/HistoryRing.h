#pragma once
// Past frames of the input for effects that ask for them: up to four 8-bit
// copies, one taken every capture interval, read as echoTex0 (newest) to echoTex3.
// After a gap (first capture, a new context, a pause above 1.5 s or above two
// capture intervals, whichever is longer, time running backwards, new targets)
// every slot is refilled with the current picture.

#include <array>
#include <optional>

#include "ffgl/ffglex/FFGLFBO.h"
#include "ffgl/ffglex/FFGLScreenQuad.h"
#include "ffgl/ffglex/FFGLShader.h"
#include "passes/EffectInputs.h"
#include "passes/PassDraw.h"
#include "passes/TargetSize.h"

namespace passes {

struct HistorySettings {
  int frames = 0;          // 1 to 4 past frames
  float scale = 0.5f;      // of the host viewport
  float interval = 0.1f;   // seconds between captures, unless the effect has a Delay parameter
};

struct HistoryCapture {
  fx::Size viewport;            // the host's
  double now;                   // host time, seconds
  std::optional<float> delay;   // the effect's Delay parameter, when it has one
  GLuint input;
  float maxU, maxV;
};

class HistoryRing {
 public:
  static constexpr int kMaxFrames = 4;

  explicit HistoryRing(const HistorySettings& settings) : settings_(settings) {}

  void Start();  // only starts compiling; Compile then finds it started
  bool Compile();
  // Frees the program and the slots; the next capture refills.
  void Release();

  // Takes a frame when the interval has passed (or refills); the caller restores
  // the host viewport.
  void Capture(const ffglex::FFGLScreenQuad& quad, const HistoryCapture& capture);
  bool Valid() const { return size_.width > 0; }
  // echoTex0..3 on units 9 to 12, newest first, the oldest repeated; echoAge, echoCount.
  void Bind(PassDraw& pass, const EffectUniforms& uniforms, double now) const;

 private:
  bool PrepareSlots(fx::Size size);  // true when the slots were (re)made

  HistorySettings settings_;
  ffglex::FFGLShader copyProgram_;
  GLint copyMaxUV_ = -1;
  std::array<ffglex::FFGLFBO, kMaxFrames> slots_;
  std::array<double, kMaxFrames> captureTimes_{};
  fx::Size size_;
  int head_ = 0;
  double lastCapture_ = -1.0;
};

}  // namespace passes
