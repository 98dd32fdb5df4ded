// The time, deltaTime and frame uniforms' clock.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ffgl/ffglqs/FrameClock.h"
#include "platform/Platform.h"

namespace {

// Making an instance takes a while (compiling its programs): none of it may show
// as the first frame's step, whichever clock the instance follows.
TEST(FrameClock, FirstFrameHasNoStepAndLaterOnesFollowTheClock) {
  const std::optional<std::string> saved = platform::GetEnv("FX_CLOCK");
  const struct {
    const char* clock;
    bool followsHost;
  } cases[] = {{"", false}, {"host", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clock);
    platform::SetEnv("FX_CLOCK", c.clock);
    ffglqs::FrameClock clock;
    ASSERT_EQ(clock.FollowsHost(), c.followsHost);
    volatile double work = 0;  // time passes between construction and the first frame
    for (int i = 0; i < 200000; ++i) work = work + i;

    clock.Tick(5.0);
    EXPECT_EQ(clock.DeltaTime(), 0.0f);
    EXPECT_EQ(clock.Frame(), 1);
    const float first = clock.Time();
    clock.Tick(5.25);
    if (c.followsHost) {
      EXPECT_EQ(first, 5.0f);
      EXPECT_EQ(clock.DeltaTime(), 0.25f);
    } else {
      EXPECT_GT(first, 0.0f) << "the system clock counts from the instance's construction";
      EXPECT_GE(clock.DeltaTime(), 0.0f);
      EXPECT_NEAR(clock.Time() - first, clock.DeltaTime(), 1e-5f);
    }
  }
  if (saved) platform::SetEnv("FX_CLOCK", saved->c_str());
  else platform::UnsetEnv("FX_CLOCK");
}

}  // namespace
