#pragma once
// The settings in which the analysis tests run the golden frames' clip through
// the test effect (320x180, 10 frames per second, 20 frames, as each golden set
// renders).

#include <utility>
#include <vector>

namespace fxtest {

inline constexpr int kGoldenClipFrames = 20;
inline constexpr double kGoldenClipFps = 10.0;

struct AnalysisSetting {
  const char* name;
  std::vector<std::pair<const char*, float>> params;
};

// The test effect keys on alpha by default; the motion history always runs
// (the framework adds its motion controls), the reveal pass with Motion_Mode.
inline const AnalysisSetting kAnalysisSettings[] = {
    {"defaults", {}},
    {"motion_inertia_1.5", {{"Motion_Mode", 1.0f}, {"Inertia", 1.5f}}},
    {"inertia_0", {{"Inertia", 0.0f}}},
    {"luma_key", {{"Mask_Source", 1.0f}}},
};

}  // namespace fxtest
