#include "passes/Smoothing.h"

#include <algorithm>
#include <cmath>

namespace passes {

float SmoothingAmin(float edgeSmooth, float frameStep) {
  // Ranged values arrive unclamped; a negative base would make the power NaN.
  const double base = 0.9 * std::max(0.0, static_cast<double>(edgeSmooth));
  const double keep = std::pow(base, 60.0 * static_cast<double>(frameStep));
  return static_cast<float>(1.0 - keep);
}

}  // namespace passes
