/*
 * Picks the timing lines out of a plug-in's captured output and gives one median per stage.
 * ReadWindows turns each matching line into a window of stage and time pairs; ReadStageBreakdown
 * drops the warm-up windows, then collects each stage's times across the rest.
 */
#include "host/core/timing/StageBreakdown.h"

#include <algorithm>
#include <sstream>

#include "host/core/base/HostError.h"

namespace fxhost {
namespace {

using Window = std::vector<StageTime>;

std::vector<Window> ReadWindows(const std::string& text, const char* prefix) {
  std::vector<Window> windows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // True only for a prefix at the very start of the line.
    if (line.rfind(prefix, 0) != 0) continue;
    std::istringstream words(line.substr(std::char_traits<char>::length(prefix)));
    Window window;
    // Reads pairs until one does not parse: "stab 0.120 fields 31.400" gives two entries.
    for (StageTime t; words >> t.stage >> t.medianMs;) window.push_back(t);
    windows.push_back(window);
  }
  return windows;
}

// `values` must not be empty. An even count averages the middle two: 2 and 4 give 3.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

StageBreakdown ReadStageBreakdown(const std::string& text, int skipLines, const char* prefix) {
  std::vector<Window> windows = ReadWindows(text, prefix);
  // Clamped, so skipping more lines than there are leaves none and reaches the throw below.
  windows.erase(windows.begin(), windows.begin() + std::min<std::ptrdiff_t>(skipLines, windows.size()));
  if (windows.empty() || windows.front().empty())
    throw HostError("the plug-in printed no pass timings (is it built on the effect framework?)");
  StageBreakdown breakdown;
  breakdown.windows = static_cast<int>(windows.size());
  for (std::size_t s = 0; s < windows.front().size(); ++s) {
    std::vector<double> samples;
    // Stages are matched by position, with the names taken from the first window left. A shorter
    // window adds no sample to the stages it lacks.
    for (const Window& window : windows)
      if (s < window.size()) samples.push_back(window[s].medianMs);
    breakdown.stages.push_back({windows.front()[s].stage, Median(samples)});
  }
  return breakdown;
}

}  // namespace fxhost
