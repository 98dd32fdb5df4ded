#pragma once
// Reads the plug-in's pass-timer lines, which it prints to standard error every
// 30 frames when FX_PASS_TIMES is set:
//
//   passes ms: stab 0.120 fields 31.400 hist 0.000 ... debris 0.000
//
// and gives, per stage, the median over those 30-frame averages.

#include <string>
#include <vector>

namespace fxhost {

inline constexpr int kFramesPerPassTimeLine = 30;

struct StageTime {
  std::string stage;
  double medianMs = 0;
};

struct StageBreakdown {
  std::vector<StageTime> stages;  // in the order the plug-in prints them
  int windows = 0;                // 30-frame averages the medians are taken over
};

// Skips the first `skipLines` lines (windows that hold warm-up frames); other text
// is ignored. Throws HostError when no line is left. `prefix` picks the lines:
// the analysis passes' own timings come as "analysis ms: stabiliser 0.1 ...".
inline constexpr const char* kStageLinePrefix = "passes ms:";
inline constexpr const char* kAnalysisLinePrefix = "analysis ms:";
StageBreakdown ReadStageBreakdown(const std::string& text, int skipLines, const char* prefix = kStageLinePrefix);

}  // namespace fxhost
