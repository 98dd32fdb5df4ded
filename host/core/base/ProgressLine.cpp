/*
 * Draws a progress line over itself on standard error. Update decides whether a redraw is due,
 * ProgressText works out the rate and the time left, and width_ remembers the widest text so that
 * later draws and the destructor can cover it.
 */
#include "host/core/base/ProgressLine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/Platform.h"
#include "platform/Process.h"

namespace fxhost {
namespace {

constexpr double kQuietSeconds = 0.5;   // a render shorter than this shows nothing
constexpr double kRedrawSeconds = 0.25;

std::string MinutesSeconds(double seconds) {
  const long whole = std::lround(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

// "frame 37 of 120  12.3 fps  0:07 left"
std::string ProgressText(int done, std::optional<int> total, double seconds) {
  const double fps = seconds > 0 ? done / seconds : 0;
  char text[96];
  if (!total) {
    std::snprintf(text, sizeof text, "frame %d  %.1f fps", done, fps);
    return text;
  }
  // An estimated total can be too low; taking the larger number keeps the time left from going
  // negative.
  const int all = std::max(*total, done);
  // With 60 of 120 frames done in 5 seconds the rate is 12 fps, and 60 / 12 leaves 5 seconds,
  // shown as 0:05.
  const std::string left = fps > 0 ? MinutesSeconds((all - done) / fps) : "?";
  std::snprintf(text, sizeof text, "frame %d of %d  %.1f fps  %s left", done, all, fps, left.c_str());
  return text;
}

}  // namespace

ProgressLine::ProgressLine(std::optional<int> total)
    : shown_(platform::IsTerminal(stderr)), total_(total), start_(platform::MonotonicSeconds()) {}

ProgressLine::~ProgressLine() {
  if (width_ == 0) return;
  std::fprintf(stderr, "\r%*s\r", static_cast<int>(width_), "");
  std::fflush(stderr);
}

void ProgressLine::Update(int done) {
  const double now = platform::MonotonicSeconds();
  if (!shown_ || now - start_ < kQuietSeconds || now - lastDrawn_ < kRedrawSeconds) return;
  lastDrawn_ = now;
  const std::string text = ProgressText(done, total_, now - start_);
  // Pads with spaces to the widest earlier text, so a shorter one leaves no old characters behind.
  std::fprintf(stderr, "\r%-*s", static_cast<int>(width_), text.c_str());
  std::fflush(stderr);
  width_ = std::max(width_, text.size());
}

}  // namespace fxhost
