#include "ffgl/ffglqs/FrameClock.h"

#include "platform/Platform.h"

namespace ffglqs {

FrameClock::FrameClock()
    : followsHost_(platform::GetEnv("FX_CLOCK").value_or("") == "host"),
      start_(platform::MonotonicSeconds()) {}

double FrameClock::Now(double hostTime) const {
  return followsHost_ ? hostTime : platform::MonotonicSeconds() - start_;
}

void FrameClock::Tick(double hostTime) {
  const double now = Now(hostTime);
  // The first frame has no earlier frame to differ from, whichever the clock:
  // the time since the instance was made (compiling included) is no frame step.
  const double previous = frame_ == 0 ? now : previous_;
  deltaTime_ = static_cast<float>(now - previous);
  time_ = static_cast<float>(now);
  previous_ = now;
  ++frame_;
}

}  // namespace ffglqs
