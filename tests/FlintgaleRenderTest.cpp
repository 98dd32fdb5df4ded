// Flintgale through the host: the picture's documented extremes and its
// determinism.

#include <gtest/gtest.h>

#include <optional>

#include "host/HostInstance.h"
#include "host/SyntheticClip.h"
#include "platform/Platform.h"
#include "tests/GlTestEnvironment.h"
#include "tests/PluginPaths.h"

namespace {

constexpr int kWidth = 96, kHeight = 54;

class Flintgale : public ::testing::Test {
 protected:
  void SetUp() override {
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

  fxhost::GlContext& gl_ = fxtest::SharedGlContext();
  fxhost::PluginLibrary library_{fxtest::kFlintgalePath};
  fxhost::PluginHost host_{library_};
  fxhost::HostFramebuffer target_{kWidth, kHeight};
  fxhost::InputTexture input_{kWidth, kHeight};
  std::optional<fxhost::HostInstance> instance_;
};

int MaxDifference(const fxhost::Image& a, const fxhost::Image& b) {
  int worst = 0;
  for (std::size_t i = 0; i < a.rgba.size(); ++i) worst = std::max(worst, std::abs(a.rgba[i] - b.rgba[i]));
  return worst;
}

TEST_F(Flintgale, MixZeroGivesBackTheInput) {
  instance_->SetParam("Mix", 0.0f);
  const fxhost::Image picture = fxhost::SyntheticFrame(10, kWidth, kHeight, true);
  EXPECT_LE(MaxDifference(Render(picture), picture), 1);
}

TEST_F(Flintgale, FullBackgroundOverTransparentInputIsOpaque) {
  instance_->SetParam("Bg", 1.0f);
  const fxhost::Image out = Render(fxhost::Image(kWidth, kHeight));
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
  EXPECT_GT(MaxDifference(first, picture), 64) << "shards are drawn";
  EXPECT_EQ(MaxDifference(Render(picture, 2.0), first), 0);
}

}  // namespace
