/*
 * Derives the effect's render scale and size, and the analysis field's height, from the viewport
 * by plain arithmetic without stored state.
 */
#include "framework/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace fx {

float RenderScale(float option, int viewportWidth, int viewportHeight) {
  switch (std::lround(option)) {
    case 1: return 1.0f;
    case 2: return 0.75f;
    case 3: return 0.5f;
    default: break;
  }
  const double area = static_cast<double>(viewportWidth) * static_cast<double>(viewportHeight);
  // Also keeps an empty viewport from dividing by zero.
  if (area <= 1.0) return 1.0f;
  const double scale = std::sqrt(8294400.0 / area);  // 3840 x 2160 pixels
  // 5120 x 2880 gives a scale of 0.75, so 3840 x 2160. Results from 0.92 up stay at full size,
  // where shrinking would save little.
  return scale < 0.92 ? static_cast<float>(scale) : 1.0f;
}

Size InternalRenderSize(int viewportWidth, int viewportHeight, float scale) {
  return {std::max(16, static_cast<int>(std::lroundf(static_cast<float>(viewportWidth) * scale))),
          std::max(16, static_cast<int>(std::lroundf(static_cast<float>(viewportHeight) * scale)))};
}

int FieldHeight(const FFGLViewportStruct& viewport) {
  const double width = std::max(static_cast<double>(viewport.width), 1.0);
  const double height = std::max(static_cast<double>(viewport.height), 1.0);
  // 1920 x 1080 gives 270; a 3 x 64 strip would give 10240 and is held at 960.
  return static_cast<int>(std::clamp(std::lround(kFieldWidth * height / width), 16L, long{kMaxFieldHeight}));
}

}  // namespace fx
