/*
 * Computes target sizes from a viewport or render size, a scale and a texel budget, with sides
 * held to at least 8 so that small inputs still give a usable target.
 */
#include "passes/OptionalTargetSizes.h"

#include <algorithm>
#include <cmath>

namespace passes {

// For 3840 x 2160 and a budget of 2073600 the ratio is 4, so both sides halve to 1920 x 1080.
fx::Size ReduceToBudget(fx::Size size, double budget) {
  const double area = static_cast<double>(size.width) * static_cast<double>(size.height) / budget;
  if (area <= 1.0) return size;
  const double f = 1.0 / std::sqrt(area);
  return {std::max(8, static_cast<int>(size.width * f)), std::max(8, static_cast<int>(size.height * f))};
}

fx::Size HistoryOrStateSize(int viewportWidth, int viewportHeight, float scale) {
  const fx::Size size{std::max(8, static_cast<int>(std::lround(static_cast<float>(viewportWidth) * scale))),
                      std::max(8, static_cast<int>(std::lround(static_cast<float>(viewportHeight) * scale)))};
  return ReduceToBudget(size, kHistoryAndStateBudget);
}

fx::Size PreSize(fx::Size renderSize, int unclampedRenderHeight, const PreSettings& settings) {
  float p = settings.scale;
  const float height = static_cast<float>(renderSize.height);
  float scaledHeight = height * p;
  // A 1920 x 1080 render at scale 0.5 would have 540 rows, so p rises to 2/3 and gives 1280 x 720.
  if (unclampedRenderHeight > 720) {
    if (scaledHeight < 720.0f) {
      p = 720.0f / height;
      scaledHeight = height * p;
    }
  } else if (scaledHeight < height) {
    p = 1.0f;
    scaledHeight = height;
  }
  fx::Size size{std::max(8, static_cast<int>(std::lround(p * static_cast<float>(renderSize.width)))),
                std::max(8, static_cast<int>(std::lround(scaledHeight)))};
  // Applied after the row minimum, so the budget has the last word.
  size = ReduceToBudget(size, std::max(4096.0, static_cast<double>(settings.pixelBudget)));
  // A fixed grid replaces the computed size and bypasses the budget.
  if (settings.gridWidth > 0) size = {settings.gridWidth, settings.gridHeight};
  return size;
}

}  // namespace passes
