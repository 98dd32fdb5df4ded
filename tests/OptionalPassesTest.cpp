// Past frames, the pre pass and the memory passes, through a test effect that
// shows what its passes see (tests/plugins/optional_passes.glsl): target sizes,
// the history ring, state iterations, gaps in host time, allocation failures and
// the loss of the GL context.

#include <gtest/gtest.h>

#include <cmath>

#include "host/core/gl/ObjectCensus.h"
#include "passes/OptionalTargetSizes.h"
#include "tests/FieldsFixture.h"

namespace {

using fxtest::Grey;

struct SizeCase {
  const char* name;
  fx::Size size, expected;
};

class OptionalTargetSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(OptionalTargetSize, FollowsTheScaleAndTheBudget) { EXPECT_EQ(GetParam().size, GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Table, OptionalTargetSize,
    ::testing::Values(
        // Half of 3840 x 2160 is exactly the budget: no reduction.
        SizeCase{"HistoryHalfOf4K", passes::HistoryOrStateSize(3840, 2160, 0.5f), {1920, 1080}},
        SizeCase{"StateFull4K", passes::HistoryOrStateSize(3840, 2160, 1.0f), {1920, 1080}},
        SizeCase{"StateTiny", passes::HistoryOrStateSize(10, 4, 0.5f), {8, 8}},
        SizeCase{"Pre1080p", passes::PreSize({1920, 1080}, 1080, {}), {1280, 720}},
        SizeCase{"PreSmallRenderIsFull", passes::PreSize({1066, 600}, 600, {}), {1066, 600}},
        SizeCase{"Pre4KWithinBudget", passes::PreSize({3840, 2160}, 2160, {}), {1357, 763}},
        SizeCase{"PreGrid", passes::PreSize({1920, 1080}, 1080, {0.5f, 64, 32, 1036800}), {64, 32}}),
    [](const auto& row) { return std::string(row.param.name); });

class OptionalPasses : public fxtest::FieldsFixture {
 protected:
  OptionalPasses() : FieldsFixture(fxtest::kOptionalPath) {}

  void SetUp() override {
    FieldsFixture::SetUp();
    Create(96, 18);
    Set("Scope", 0.0f);  // "Full Frame": no stabiliser targets before ours
  }

  // A frame at host time `seconds` of a grey picture at `level`.
  FFResult FrameAt(double seconds, std::uint8_t level) {
    input_->Upload(Grey(width_, height_, level));
    instance_->SetTime(seconds);
    return instance_->Process({&*input_}, *target_);
  }

  // What the last frame showed in one of the test effect's six bands.
  std::array<float, 4> Show(int band) { return Pixel(width_ * (2 * band + 1) / 12, height_ / 2); }

  static constexpr int kEcho = 0, kAges = 1, kState = 2, kInfo = 3, kPre = 4, kSizes = 5;
};

float Red(std::uint8_t level) { return level / 255.0f; }

TEST_F(OptionalPasses, TwoPastFramesNewestFirstWithTheOldestRepeated) {
  ASSERT_EQ(FrameAt(0.0, 50), FF_SUCCESS);    // first capture: every slot refilled
  ASSERT_EQ(FrameAt(0.05, 75), FF_SUCCESS);   // before the 0.1 s interval: no capture
  ASSERT_EQ(FrameAt(0.125, 100), FF_SUCCESS);  // captured into the head slot
  const auto echo = Show(kEcho);
  EXPECT_NEAR(echo[0], Red(100), 1e-6);
  for (int i = 1; i < 4; ++i) EXPECT_NEAR(echo[i], Red(50), 1e-6) << "echoTex" << i;
  const auto ages = Show(kAges);
  EXPECT_FLOAT_EQ(ages[0], 0.0f);
  for (int i = 1; i < 4; ++i) EXPECT_FLOAT_EQ(ages[i], 0.125f) << "echoAge[" << i << "]";
  EXPECT_EQ(Show(kInfo)[0], 2.0f);  // echoCount
}

TEST_F(OptionalPasses, ThreeMemoryPassesAFrameEachReadingThePrevious) {
  ASSERT_EQ(FrameAt(0.0, 200), FF_SUCCESS);
  // Cleared memory, then three passes with stateIter 0, 1 and 2; each saw the pre target.
  const auto first = Show(kState);
  EXPECT_FLOAT_EQ(first[0], 3.0f);
  EXPECT_FLOAT_EQ(first[1], 2.0f);
  EXPECT_FLOAT_EQ(first[2], 3.0f);
  EXPECT_NEAR(first[3], Red(200), 2e-3);  // through a 16-bit float target
  ASSERT_EQ(FrameAt(1.0 / 60.0, 200), FF_SUCCESS);
  EXPECT_FLOAT_EQ(Show(kState)[0], 6.0f);
  EXPECT_NEAR(Show(kInfo)[3], 1.0f / 60.0f, 1e-6);  // stateDt

  // A small render keeps its pre target at full size; the pre pass sees the render size.
  const auto sizes = Show(kSizes);
  EXPECT_FLOAT_EQ(sizes[0], 96.0f);
  EXPECT_FLOAT_EQ(sizes[1], 18.0f);
  EXPECT_FLOAT_EQ(sizes[2], 96.0f);
  EXPECT_FLOAT_EQ(sizes[3], 18.0f);
  const auto pre = Show(kPre);
  EXPECT_FLOAT_EQ(pre[1] * 4096.0f, 96.0f);
  EXPECT_FLOAT_EQ(pre[2] * 4096.0f, 18.0f);
}

TEST_F(OptionalPasses, PauseOfTwoSecondsRefillsAndClears) {
  ASSERT_EQ(FrameAt(0.0, 50), FF_SUCCESS);
  ASSERT_EQ(FrameAt(0.2, 100), FF_SUCCESS);
  EXPECT_NEAR(Show(kInfo)[3], 1.0f / 15.0f, 1e-6);  // 0.2 s clamped
  ASSERT_EQ(FrameAt(2.2, 150), FF_SUCCESS);
  for (float red : Show(kEcho)) EXPECT_NEAR(red, Red(150), 1e-6);
  EXPECT_FLOAT_EQ(Show(kState)[0], 3.0f);  // cleared, then this frame's three passes
  EXPECT_FLOAT_EQ(Show(kInfo)[3], 0.016666668f);
}

// With captures two seconds apart every gap is over 1.5 s; only a gap of more
// than two intervals is a pause.
TEST_F(OptionalPasses, LongDelayKeepsDistinctPastFramesUntilACaptureIsMissed) {
  Set("Delay", 2.0f);
  ASSERT_EQ(FrameAt(0.0, 50), FF_SUCCESS);
  ASSERT_EQ(FrameAt(2.05, 100), FF_SUCCESS);
  ASSERT_EQ(FrameAt(4.1, 150), FF_SUCCESS);
  auto echo = Show(kEcho);
  EXPECT_NEAR(echo[0], Red(150), 1e-6);
  EXPECT_NEAR(echo[1], Red(100), 1e-6);
  EXPECT_NEAR(Show(kAges)[1], 2.05f, 1e-5);
  ASSERT_EQ(FrameAt(8.2, 200), FF_SUCCESS);  // 4.1 s: a capture was missed
  for (float red : Show(kEcho)) EXPECT_NEAR(red, Red(200), 1e-6);
}

TEST_F(OptionalPasses, TimeRunningBackwardsRefillsAndClears) {
  ASSERT_EQ(FrameAt(5.0, 50), FF_SUCCESS);
  ASSERT_EQ(FrameAt(5.2, 100), FF_SUCCESS);
  ASSERT_EQ(FrameAt(1.0, 150), FF_SUCCESS);
  for (float red : Show(kEcho)) EXPECT_NEAR(red, Red(150), 1e-6);
  EXPECT_FLOAT_EQ(Show(kState)[0], 3.0f);
}

// Twelve analysis targets come first, then the two history slots, the pre target
// and the two state targets. A group that cannot be made whole is not bound at
// all (its uniforms stay unset: 0, shown as 1/0), the frame is still drawn, and
// the next frame makes it.
struct FailureCase {
  int failAfter;
  bool history, pre, state;
};

class OptionalPassesFailure : public OptionalPasses, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(OptionalPassesFailure, GroupIsLeftOutAndMadeNextFrame) {
  const FailureCase& c = GetParam();
  Set("Fail_After", static_cast<float>(c.failAfter));
  ASSERT_EQ(FrameAt(0.0, 80), FF_SUCCESS);
  const auto info = Show(kInfo);
  EXPECT_EQ(info[0], c.history ? 2.0f : 0.0f);
  EXPECT_EQ(std::isinf(info[1]), !c.state);
  EXPECT_EQ(std::isinf(info[2]), !c.pre);
  Set("Fail_After", -1.0f);
  ASSERT_EQ(FrameAt(1.0 / 60.0, 80), FF_SUCCESS);
  const auto recovered = Show(kInfo);
  EXPECT_EQ(recovered[0], 2.0f);
  EXPECT_EQ(recovered[1], 96.0f);
  EXPECT_EQ(recovered[2], 96.0f);
}

INSTANTIATE_TEST_SUITE_P(Allocations, OptionalPassesFailure,
                         ::testing::Values(FailureCase{12, false, false, false}, FailureCase{13, false, false, false},
                                           FailureCase{14, true, false, false}, FailureCase{15, true, true, false},
                                           FailureCase{16, true, true, false}),
                         [](const auto& row) { return "FailAfter" + std::to_string(row.param.failAfter); });

TEST_F(OptionalPasses, SteadyFramesMakeNothingAndANewContextStartsAfresh) {
  for (int k = 0; k < 3; ++k) ASSERT_EQ(FrameAt(k / 8.0, 50), FF_SUCCESS);
  const fxhost::ObjectCensus before = fxhost::TakeCensus();
  for (int k = 3; k < 6; ++k) ASSERT_EQ(FrameAt(k / 8.0, static_cast<std::uint8_t>(50 + 20 * k)), FF_SUCCESS);
  EXPECT_TRUE(fxhost::Compare(before, fxhost::TakeCensus()).Empty());

  instance_.reset();  // DEINSTANTIATE_GL, then INSTANTIATE_GL: the host's context was lost
  Instantiate();
  ASSERT_EQ(FrameAt(6 / 8.0, 220), FF_SUCCESS);
  for (float red : Show(kEcho)) EXPECT_NEAR(red, Red(220), 1e-6);
  EXPECT_FLOAT_EQ(Show(kState)[0], 3.0f);
}

}  // namespace
