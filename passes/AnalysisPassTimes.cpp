/*
 * Charges the time between two marks to the pass that ended at the second. Restart sets a frame's
 * first mark, Add moves it on and CountFrame prints and clears the sums.
 */
#include "passes/AnalysisPassTimes.h"

#include <GL/glew.h>

#include <cstdio>

#include "platform/Platform.h"

namespace passes {
namespace {

// In the order of AnalysisPass; the assertion checks the number of names, not their order.
constexpr const char* kPassNames[] = {"stabiliser", "reveal", "mask", "blur", "smoothing", "physics"};
static_assert(std::size(kPassNames) == static_cast<std::size_t>(AnalysisPass::Count));

}  // namespace

AnalysisPassTimes& AnalysisPassTimes::Process() {
  // The variable is read once, at the first call.
  static AnalysisPassTimes times(platform::GetEnv("FX_ANALYSIS_TIMES").has_value());
  return times;
}

void AnalysisPassTimes::Restart() {
  // Waits for earlier GL work, which would otherwise be charged to the first pass.
  glFinish();
  last_ = Clock::now();
}

void AnalysisPassTimes::Add(AnalysisPass pass) {
  glFinish();
  const Clock::time_point now = Clock::now();
  sumsMs_[static_cast<std::size_t>(pass)] += std::chrono::duration<double, std::milli>(now - last_).count();
  last_ = now;
}

void AnalysisPassTimes::CountFrame() {
  if (++frames_ < kFramesPerLine) return;
  std::fprintf(stderr, "analysis ms:");
  for (std::size_t k = 0; k < kPasses; ++k) std::fprintf(stderr, " %s %.3f", kPassNames[k], sumsMs_[k] / frames_);
  std::fprintf(stderr, "\n");
  sumsMs_ = {};
  frames_ = 0;
}

}  // namespace passes
