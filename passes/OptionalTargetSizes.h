#pragma once
// Sizes of the targets of the optional effect features: past frames, the pre pass
// and the memory passes. Pixel budgets keep them near 1920 x 1080 (history, state)
// and about a million texels (pre) whatever the output size.

#include "passes/TargetSize.h"

namespace passes {

inline constexpr double kHistoryAndStateBudget = 2073600;  // 1920 x 1080

// Scales w x h (each at least 8) down to about `budget` texels when it is larger,
// keeping the aspect: both sides times 1 / sqrt(area / budget), truncated, at least 8.
fx::Size ReduceToBudget(fx::Size size, double budget);

// The viewport times `scale`, rounded, at least 8 x 8, within the budget.
fx::Size HistoryOrStateSize(int viewportWidth, int viewportHeight, float scale);

struct PreSettings {
  float scale = 0.5f;           // of the internal render size
  int gridWidth = 0;            // a fixed grid, in texels, with 32-bit float channels
  int gridHeight = 0;
  int pixelBudget = 1036800;    // area cap (never below 4096)
};

// From the internal render size (rw, rh) and rh before its minimum of 16: large
// renders keep at least 720 rows, small ones are never reduced.
fx::Size PreSize(fx::Size renderSize, int unclampedRenderHeight, const PreSettings& settings);

}  // namespace passes
