#pragma once
// Wall-clock timing of GL work. Timer queries read wrong on llvmpipe, so a frame is
// timed from a finished pipeline to a finished pipeline instead.

#include <functional>
#include <vector>

namespace fxhost {

// glFinish, then the seconds `work` takes up to a second glFinish. Needs a current
// GL context.
double TimeGlWork(const std::function<void()>& work);

// Milliseconds; the percentiles interpolate between neighbouring samples.
struct TimeSummary {
  double min = 0, p10 = 0, median = 0, p90 = 0, max = 0;
};

// `seconds` must not be empty.
TimeSummary Summarise(std::vector<double> seconds);

}  // namespace fxhost
