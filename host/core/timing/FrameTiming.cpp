/*
 * Times GL work by the wall clock and condenses a run of such times into five figures.
 */
#include "host/core/timing/FrameTiming.h"

#include <GL/glew.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "host/core/base/HostError.h"

namespace fxhost {
namespace {

// `sorted` ascending and not empty; q from 0 to 1.
double Percentile(const std::vector<double>& sorted, double q) {
  // Five samples and q 0.9 give position 3.6: the result lies 60% of the way from sorted[3] to
  // sorted[4].
  const double position = q * static_cast<double>(sorted.size() - 1);
  const std::size_t below = static_cast<std::size_t>(std::floor(position));
  // At q 1 there is no sample above the last.
  const std::size_t above = std::min(below + 1, sorted.size() - 1);
  const double fraction = position - static_cast<double>(below);
  return sorted[below] + (sorted[above] - sorted[below]) * fraction;
}

}  // namespace

double TimeGlWork(const std::function<void()>& work) {
  // Drains commands issued earlier, which would otherwise be charged to `work`.
  glFinish();
  const auto started = std::chrono::steady_clock::now();
  work();
  glFinish();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

TimeSummary Summarise(std::vector<double> seconds) {
  if (seconds.empty()) throw HostError("no frame times to summarise");
  // Percentile needs ascending order, and so do front and back as minimum and maximum.
  std::sort(seconds.begin(), seconds.end());
  for (double& s : seconds) s *= 1000.0;
  return {seconds.front(), Percentile(seconds, 0.1), Percentile(seconds, 0.5), Percentile(seconds, 0.9),
          seconds.back()};
}

}  // namespace fxhost
