#pragma once
// Where the analysis stages' time goes, pass by pass. Switched on by the
// environment variable FX_ANALYSIS_TIMES when the library is loaded (fxhost
// bench --stages sets it); every 30 frames the average milliseconds of each
// pass go to the standard error stream as
//
//   analysis ms: stabiliser 0.120 reveal 0.000 mask 1.234 blur 2.345 ...
//
// Every pass ends with a glFinish and is timed on the CPU clock, as the stage
// timings' finish mode does. Meant for one instance drawing at a time, as
// fxhost bench draws; off, each mark costs one test of a flag.

#include <array>
#include <chrono>

namespace passes {

// Mask includes the motion history, which the mask-field pass writes too.
enum class AnalysisPass { Stabiliser, Reveal, Mask, Blur, Smoothing, Physics, Count };

class AnalysisPassTimes {
 public:
  static AnalysisPassTimes& Process();

  // Before the first pass of a frame.
  void Begin() {
    if (on_) Restart();
  }
  // After `pass`: the time since the previous mark is its.
  void End(AnalysisPass pass) {
    if (on_) Add(pass);
  }
  // After the last pass of a frame.
  void FrameDone() {
    if (on_) CountFrame();
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr int kFramesPerLine = 30;
  static constexpr auto kPasses = static_cast<std::size_t>(AnalysisPass::Count);

  explicit AnalysisPassTimes(bool on) : on_(on) {}
  void Restart();
  void Add(AnalysisPass pass);
  void CountFrame();

  const bool on_;
  Clock::time_point last_{};
  std::array<double, kPasses> sumsMs_{};
  int frames_ = 0;
};

}  // namespace passes
