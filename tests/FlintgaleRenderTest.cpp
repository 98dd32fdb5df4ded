// Flintgale through the host: the picture's documented extremes and its
// determinism.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "host/core/plugin/HostInstance.h"
#include "host/core/media/SyntheticClip.h"
#include "platform/Platform.h"
#include "tests/GlTestEnvironment.h"
#include "tests/PluginPaths.h"

namespace {

// Runs the plug-in in an in-process host at 96 by 54 and compares 8-bit readbacks byte by byte.
// The first fixture uploads a picture, sets the time, processes and reads back; its tests cover
// parameter extremes and repeatability. The derived fixture plays the clip through one instance
// and compares the last frame with a new instance's, so what differs comes from state carried
// between frames. Parameters live in the instance, so replacing it drops both settings and
// history.
constexpr int kWidth = 96, kHeight = 54;

class Flintgale : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the instance is made, so that SetTime, not elapsed time, drives its clock.
    platform::SetEnv("FX_CLOCK", "host");
    host_.Initialise();
    instance_.emplace(host_, FFGLViewportStruct{0, 0, kWidth, kHeight}, target_.Name());
  }

  fxhost::Image Render(const fxhost::Image& picture, double time = 1.25) {
    input_.Upload(picture);
    EXPECT_EQ(instance_->SetTime(time), FF_SUCCESS);
    EXPECT_EQ(instance_->Process({&input_}, target_), FF_SUCCESS);
    return target_.ReadImage();
  }

  // Members are built in this order and destroyed in reverse: the context exists before the target
  // and input, and the instance goes before the host and library it depends on.
  fxhost::GlContext& gl_ = fxtest::SharedGlContext();
  fxhost::PluginLibrary library_{fxtest::kFlintgalePath};
  fxhost::PluginHost host_{library_};
  fxhost::HostFramebuffer target_{kWidth, kHeight};
  fxhost::InputTexture input_{kWidth, kHeight};
  std::optional<fxhost::HostInstance> instance_;
};

// Largest difference of any one byte, alpha included. The loop runs over a's size, so b must be at
// least as large.
int MaxDifference(const fxhost::Image& a, const fxhost::Image& b) {
  int worst = 0;
  for (std::size_t i = 0; i < a.rgba.size(); ++i) worst = std::max(worst, std::abs(a.rgba[i] - b.rgba[i]));
  return worst;
}

TEST_F(Flintgale, MixZeroGivesBackTheInput) {
  instance_->SetParam("Mix", 0.0f);
  const fxhost::Image picture = fxhost::SyntheticFrame(10, kWidth, kHeight, true);
  // One step of 255 is allowed for rounding.
  EXPECT_LE(MaxDifference(Render(picture), picture), 1);
}

TEST_F(Flintgale, FullBackgroundOverTransparentInputIsOpaque) {
  instance_->SetParam("Bg", 1.0f);
  const fxhost::Image out = Render(fxhost::Image(kWidth, kHeight));
  // Starts at 3 and steps by 4, so only alpha bytes are read.
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) ASSERT_EQ(out.rgba[i], 255) << "pixel " << i / 4;
}

TEST_F(Flintgale, DensityZeroLeavesTheStartColour) {
  instance_->SetParam("Density", 0.0f);
  const fxhost::Image picture = fxhost::SyntheticFrame(10, kWidth, kHeight, true);
  EXPECT_LE(MaxDifference(Render(picture), picture), 1);
}

TEST_F(Flintgale, SameTimeAndParametersGiveTheSamePixels) {
  const fxhost::Image picture = fxhost::SyntheticFrame(3, kWidth, kHeight, true);
  const fxhost::Image first = Render(picture, 2.0);
  // Without this, a plug-in that merely passed its input through would also pass the repeat below.
  EXPECT_GT(MaxDifference(first, picture), 64) << "shards are drawn";
  EXPECT_EQ(MaxDifference(Render(picture, 2.0), first), 0);
}

}  // namespace

namespace {

// Frame k of the built-in clip rendered after frames 0..k-1 in the same
// instance, and the same frame rendered by a fresh instance whose physics is
// still at rest: they differ only by the inertial displacement.
class FlintgaleOnTheClip : public Flintgale {
 protected:
  static constexpr int kFrame = 20;

  // Continues in the current instance, keeping its other parameters; the caller must supply one
  // that has drawn nothing yet.
  fxhost::Image AfterClip(float inertia, bool opaque) {
    instance_->SetParam("Inertia", inertia);
    fxhost::Image out;
    for (int k = 0; k <= kFrame; ++k) out = Render(fxhost::SyntheticFrame(k, kWidth, kHeight, opaque), k / 60.0);
    return out;
  }

  fxhost::Image Fresh(float inertia, bool opaque) {
    instance_.emplace(host_, FFGLViewportStruct{0, 0, kWidth, kHeight}, target_.Name());
    instance_->SetParam("Inertia", inertia);
    // Same picture and time (20 / 60 s) as AfterClip's last frame, leaving history as the only
    // difference.
    return Render(fxhost::SyntheticFrame(kFrame, kWidth, kHeight, opaque), kFrame / 60.0);
  }
};

TEST_F(FlintgaleOnTheClip, ShardsRideTheBodyOnlyWithInertia) {
  const fxhost::Image riding = AfterClip(1.0f, false);
  EXPECT_GT(MaxDifference(riding, Fresh(1.0f, false)), 64) << "the moving body displaces the shards";
  // Fresh left an instance that has already drawn frame 20, so the second run needs a new one.
  instance_.emplace(host_, FFGLViewportStruct{0, 0, kWidth, kHeight}, target_.Name());
  const fxhost::Image still = AfterClip(0.0f, false);
  EXPECT_EQ(MaxDifference(still, Fresh(0.0f, false)), 0) << "Inertia 0 displaces nothing";
}

TEST_F(FlintgaleOnTheClip, MotionRevealShowsTheEffectOnlyAroundTheMovingFigure) {
  instance_->SetParam("Motion_Mode", 1.0f);
  instance_->SetParam("Motion", 1.0f);
  const fxhost::Image out = AfterClip(1.0f, true);
  const fxhost::Image input = fxhost::SyntheticFrame(kFrame, kWidth, kHeight, true);
  // The transparent variant of the same frame serves as a mask: its alpha marks the figure.
  const fxhost::Image figure = fxhost::SyntheticFrame(kFrame, kWidth, kHeight, false);
  // Pixels at least 8 pixels from the figure stay the input; some on it do not.
  int far = 0, farChanged = 0, on = 0, onChanged = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      bool near = false;
      // Searches a 17 by 17 square, clamped at the borders, and stops at the first covered pixel.
      for (int dy = -8; dy <= 8 && !near; ++dy)
        for (int dx = -8; dx <= 8 && !near; ++dx) {
          const int sx = std::clamp(x + dx, 0, kWidth - 1), sy = std::clamp(y + dy, 0, kHeight - 1);
          near = figure.Pixel(sx, sy)[3] > 0;
        }
      const bool changed = !std::equal(out.Pixel(x, y), out.Pixel(x, y) + 4, input.Pixel(x, y));
      if (near) {
        // Pixels near the figure but with alpha of 128 or less enter neither tally, which keeps
        // the soft surroundings out of both ratios.
        on += figure.Pixel(x, y)[3] > 128;
        onChanged += figure.Pixel(x, y)[3] > 128 && changed;
      } else {
        ++far;
        farChanged += changed;
      }
    }
  ASSERT_GT(far, 500);
  EXPECT_LT(farChanged, far / 50) << "away from the figure the picture is the input";
  // Strict, so an empty figure fails too: 0 > 0 is false.
  EXPECT_GT(onChanged, on / 10) << "where the figure moves the shards show";
}

}  // namespace
