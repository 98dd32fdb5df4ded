// Past frames, the pre pass and the memory passes as an effect sees them,
// through a test effect that shows them at one probe point
// (tests/plugins/echo_probe.glsl): the ring of past frames for every count over
// many captures, the Delay parameter, the resolution each hook is told, an input
// smaller than its texture, and the memory step's bounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "tests/FieldsFixture.h"

namespace {

class PastFrames : public fxtest::FieldsFixture {
 protected:
  PastFrames() : FieldsFixture(fxtest::kEchoPath) {}

  // A fresh instance keeping `frames` past frames; the input may be smaller
  // than its texture.
  void Start(int frames, int width = 96, int height = 48, int hardwareWidth = 0, int hardwareHeight = 0) {
    platform::SetEnv("FXTEST_ECHO_FRAMES", std::to_string(frames).c_str());
    Create(width, height, width, height, hardwareWidth, hardwareHeight);
    platform::SetEnv("FXTEST_ECHO_FRAMES", "");
    Set("Scope", 0.0f);  // "Full Frame": the effect reads the host's texture itself
  }

  FFResult FrameAt(double seconds, const fxhost::Image& picture) {
    input_->Upload(picture);
    instance_->SetTime(seconds);
    return instance_->Process({&*input_}, *target_);
  }

  std::array<float, 4> Band(int band) { return Pixel(width_ * (2 * band + 1) / 14, height_ / 2); }

  // Two whole numbers sent as bytes (high, low, high, low).
  static std::array<int, 2> Whole(const std::array<float, 4>& bytes) {
    const auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    return {byte(bytes[0]) * 256 + byte(bytes[1]), byte(bytes[2]) * 256 + byte(bytes[3])};
  }

  static constexpr int kEcho = 0, kAges = 1, kInput = 2, kPreResolution = 3, kMemoryResolution = 4, kPreSize = 5,
                       kMemorySize = 6;
};

// What the ring should hold, kept as a plain list of captures, newest last: a
// capture whenever the interval has passed since the last one, and the first
// capture fills every slot.
class CaptureList {
 public:
  CaptureList(int slots, double interval) : slots_(slots), interval_(interval) {}

  void Frame(int level, double now) {
    if (captures_.empty())
      captures_.assign(static_cast<std::size_t>(slots_), {level, now});
    else if (now - captures_.back().time >= interval_)
      captures_.push_back({level, now});
  }

  // echoTex i: newest first, the oldest kept one repeated.
  int Level(int i) const { return Back(i).level; }
  double Time(int i) const { return Back(i).time; }

 private:
  struct Capture {
    int level;
    double time;
  };
  const Capture& Back(int i) const { return captures_[captures_.size() - 1 - static_cast<std::size_t>(std::min(i, slots_ - 1))]; }

  int slots_;
  double interval_;
  std::vector<Capture> captures_;
};

class PastFrameRing : public PastFrames, public ::testing::WithParamInterface<int> {};

// Frames every 1/16 s with a 0.1 s interval: every other frame is captured, the
// head wraps at least twice, and between captures the ages grow.
TEST_P(PastFrameRing, NewestFirstOldestRepeatedWithTheirAges) {
  const int slots = GetParam();
  Start(slots);
  Set("Delay", 0.1f);
  CaptureList expected(slots, 0.1);
  for (int k = 0; k < 18; ++k) {
    const double now = k / 16.0;
    const int level = 10 + 13 * k;
    ASSERT_EQ(FrameAt(now, fxtest::Grey(width_, height_, static_cast<std::uint8_t>(level))), FF_SUCCESS);
    expected.Frame(level, now);
    const auto echo = Band(kEcho), ages = Band(kAges);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(echo[i], expected.Level(i) / 255.0f, 1e-6) << "frame " << k << ", echoTex" << i;
      EXPECT_FLOAT_EQ(ages[i], static_cast<float>(now - expected.Time(i))) << "frame " << k << ", echoAge[" << i << "]";
    }
    EXPECT_EQ(Band(kInput)[0], static_cast<float>(slots)) << "echoCount";
  }
}

INSTANTIATE_TEST_SUITE_P(Slots, PastFrameRing, ::testing::Values(1, 2, 3, 4),
                         [](const auto& row) { return std::to_string(row.param) + "Slots"; });

// Frames every 1/64 s: a 0.02 s interval captures every other frame, 0.05 s
// every fourth, 0.3 s every twentieth, where the effect's own 0.1 s would take
// every seventh.
TEST_F(PastFrames, DelayIsTheCaptureIntervalButNoShorterThanAFiftiethOfASecond) {
  struct Case {
    float delay;
    double interval;
  };
  for (const Case c : {Case{0.3f, 0.3}, Case{0.05f, 0.05}, Case{0.02f, 0.02}, Case{0.01f, 0.02}, Case{0.0f, 0.02},
                       Case{-1.0f, 0.02}}) {
    Start(2);
    Set("Delay", c.delay);
    CaptureList expected(2, c.interval);
    for (int k = 0; k < 24; ++k) {
      const double now = k / 64.0;
      const int level = 10 + 10 * k;
      ASSERT_EQ(FrameAt(now, fxtest::Grey(width_, height_, static_cast<std::uint8_t>(level))), FF_SUCCESS);
      expected.Frame(level, now);
      const auto echo = Band(kEcho);
      ASSERT_NEAR(echo[0], expected.Level(0) / 255.0f, 1e-6) << "Delay " << c.delay << ", frame " << k;
      ASSERT_NEAR(echo[1], expected.Level(1) / 255.0f, 1e-6) << "Delay " << c.delay << ", frame " << k;
    }
  }
}

// A 400 x 200 viewport rendered at half size (200 x 100); the pre target, with
// the smallest budget of 4096 texels, is 90 x 45; the memory, at three quarters
// of the viewport, 300 x 150. The pre pass is told the render size, the memory
// pass the viewport.
TEST_F(PastFrames, PrePassIsToldTheRenderSizeMemoryPassTheViewport) {
  Start(1, 400, 200);
  Set("Render_Scale", 3.0f);  // 50%
  ASSERT_EQ(FrameAt(0.0, fxtest::Grey(width_, height_, 100)), FF_SUCCESS);
  EXPECT_EQ(Whole(Band(kPreSize)), (std::array<int, 2>{90, 45}));
  EXPECT_EQ(Whole(Band(kMemorySize)), (std::array<int, 2>{300, 150}));
  EXPECT_EQ(Whole(Band(kPreResolution)), (std::array<int, 2>{200, 100}));
  EXPECT_EQ(Whole(Band(kMemoryResolution)), (std::array<int, 2>{400, 200}));
}

// A 96 x 48 picture in the lower left of a 128 x 192 texture (maxUV 0.75, 0.25),
// brighter in its top right quarter, the rest of the texture transparent. At the
// probe point (0.8, 0.8) of the picture every pass must see the bright quarter:
// leaving out either part of maxUV, swapping them or applying them twice lands
// in the padding or in a darker quarter.
TEST_F(PastFrames, AnInputSmallerThanItsTextureIsReadOverItsPictureOnly) {
  Start(1, 96, 48, 128, 192);
  fxhost::Image picture = fxtest::Grey(96, 48, 60);
  for (int y = 24; y < 48; ++y)
    for (int x = 48; x < 96; ++x) {
      std::uint8_t* p = picture.Pixel(x, y);
      p[0] = p[1] = p[2] = 200;
    }
  ASSERT_EQ(FrameAt(0.0, picture), FF_SUCCESS);
  const float bright = 200 / 255.0f;
  EXPECT_NEAR(Band(kEcho)[0], bright, 1e-6) << "the stored past frame";
  const auto input = Band(kInput);
  EXPECT_NEAR(input[1], bright, 1e-6) << "the main pass";
  EXPECT_NEAR(input[2], bright, 1e-3) << "the pre pass (16-bit float)";
  EXPECT_NEAR(input[3], bright, 1e-3) << "the memory pass (16-bit float)";
}

// The memory step: the time since the last memory frame within 1/240..1/15 s;
// after more than a second the memory is cleared and the step is 1/60 s.
class MemoryStep : public fxtest::FieldsFixture {
 protected:
  MemoryStep() : FieldsFixture(fxtest::kOptionalPath) {}
};

TEST_F(MemoryStep, IsTheGapHeldWithinAQuarterOfAFrameAndFourFrames) {
  struct Case {
    double gap;
    float step;
    bool cleared;
  };
  const float shortest = 1.0f / 240.0f, longest = 1.0f / 15.0f;
  for (const Case c : {Case{0.001, shortest, false}, Case{0.004, shortest, false}, Case{0.005, 0.005f, false},
                       Case{0.06, 0.06f, false}, Case{0.07, longest, false}, Case{1.0, longest, false},
                       Case{1.01, 1.0f / 60.0f, true}}) {
    Create(96, 18);
    Set("Scope", 0.0f);
    const fxhost::Image grey = fxtest::Grey(96, 18, 80);
    for (const double now : {10.0, 10.0 + c.gap}) {
      input_->Upload(grey);
      instance_->SetTime(now);
      ASSERT_EQ(instance_->Process({&*input_}, *target_), FF_SUCCESS);
    }
    // The test effect's fourth band: echoCount, state size, pre size, stateDt;
    // its third: the memory's frame count times three passes.
    EXPECT_FLOAT_EQ(Pixel(96 * 7 / 12, 9)[3], c.step) << "gap " << c.gap;
    EXPECT_EQ(Pixel(96 * 5 / 12, 9)[0], c.cleared ? 3.0f : 6.0f) << "gap " << c.gap;
  }
}

}  // namespace
