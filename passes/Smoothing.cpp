#include "passes/Smoothing.h"

#include <cmath>

namespace passes {

float SmoothingAmin(float edgeSmooth, float frameStep) {
  const double keep = std::pow(0.9 * static_cast<double>(edgeSmooth), 60.0 * static_cast<double>(frameStep));
  return static_cast<float>(1.0 - keep);
}

}  // namespace passes
