// The frame pipeline seen through a test effect that shows framework state:
// render scale and blit, maxUV, the mask field and its blurs, the stabiliser,
// beatClock, warm-up after a new context, and incomplete target groups.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>

#include "host/core/plugin/GlStateCheck.h"
#include "host/core/gl/ObjectCensus.h"
#include "tests/FieldsFixture.h"

namespace {

using fxtest::Grey;
using fxtest::Filled;
using Pipeline = fxtest::FieldsFixture;

struct ScaleCase {
  const char* option;
  float width, height;  // the resolution the main pass sees
};

class RenderScaleThroughHost : public Pipeline, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RenderScaleThroughHost, MainPassSizeAndBlitBack) {
  Create(1920, 1080);
  instance_->SetParam(host_.ParameterIndex("Render_Scale"),
                      std::string(GetParam().option) == "Full" ? 1.0f : 2.0f);
  Set("Show", fxtest::kClock);
  ASSERT_EQ(Frame(Grey(1920, 1080, 0)), FF_SUCCESS);
  // The blit fills the whole host viewport with what the smaller pass drew.
  // The scaled target holds 8 bits: the resolution comes back within a few pixels.
  for (auto [x, y] : {std::pair{0, 0}, std::pair{1919, 1079}, std::pair{960, 540}}) {
    const auto pixel = Pixel(x, y);
    EXPECT_NEAR(pixel[1] * 2048, GetParam().width, 8);
    EXPECT_NEAR(pixel[2] * 2048, GetParam().height, 8);
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, RenderScaleThroughHost,
                         ::testing::Values(ScaleCase{"Full", 1920, 1080}, ScaleCase{"75%", 1440, 810}),
                         [](const auto& row) { return std::string(row.param.option == std::string("Full") ? "Full" : "ThreeQuarters"); });

TEST_F(Pipeline, InputLargerThanItsPictureIsReadThroughMaxUV) {
  Create(64, 36, 64, 36, 128, 64);
  Set("Show", fxtest::kCoords);
  ASSERT_EQ(Frame(Grey(64, 36, 100)), FF_SUCCESS);
  const auto coords = Pixel(0, 0);
  EXPECT_FLOAT_EQ(coords[0], 0.5f);
  EXPECT_FLOAT_EQ(coords[1], 36.0f / 64.0f);
  Set("Show", fxtest::kInput);
  ASSERT_EQ(Frame(Filled(64, 36, {51, 102, 153, 255})), FF_SUCCESS);
  // Every output pixel shows the picture, none the texture's padding.
  const std::vector<float> pixels = target_->ReadFloats();
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    ASSERT_NEAR(pixels[i + 0], 0.2f, 1e-6) << "pixel " << i / 4;
    ASSERT_NEAR(pixels[i + 3], 1.0f, 1e-6) << "pixel " << i / 4;
  }
}

struct MaskCase {
  const char* name;
  float scope, maskSource, lumaKey;
  std::uint8_t grey, alpha;
  float mask;  // r, g and b of a uniform field
};

class MaskField : public Pipeline, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskField, ModesGiveTheirMask) {
  const MaskCase& c = GetParam();
  Create(96, 54);
  Set("Show", fxtest::kField);
  Set("Edge_Smooth", 0.0f);  // no temporal smoothing: the field is this frame's
  Set("Scope", c.scope);
  Set("Mask_Source", c.maskSource);
  Set("Luma_Key", c.lumaKey);
  ASSERT_EQ(Frame(Grey(96, 54, c.grey, c.alpha)), FF_SUCCESS);
  const auto field = Centre();
  for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(field[channel], c.mask, 2e-3) << channel;
  const float luma = static_cast<float>(c.grey * c.alpha / 255) / 255.0f;
  EXPECT_NEAR(field[3], luma, 2e-3) << "luma of the premultiplied input";
}

constexpr float kKey = 31.0f / 255.0f;

INSTANTIATE_TEST_SUITE_P(
    Modes, MaskField,
    ::testing::Values(MaskCase{"alpha_opaque", 1, 0, kKey, 90, 255, 1.0f},
                      MaskCase{"alpha_half", 1, 0, kKey, 90, 128, 128.0f / 255.0f},
                      MaskCase{"luma_below_band", 1, 1, kKey, 20, 255, 0.0f},
                      MaskCase{"luma_at_key", 1, 1, kKey, 31, 255, 0.5f},
                      MaskCase{"luma_above_band", 1, 1, kKey, 42, 255, 1.0f},
                      MaskCase{"luma_transparent", 1, 1, kKey, 200, 0, 0.0f},
                      MaskCase{"full_frame", 0, 0, kKey, 0, 0, 1.0f}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Pipeline, BlursAreSeparableGaussiansOfTheMask) {
  Create(480, 270);  // one output pixel per field texel
  Set("Show", fxtest::kField);
  Set("Edge_Smooth", 0.0f);
  Set("Scope", 1.0f);
  fxhost::Image half = Grey(480, 270, 200, 0);
  for (int y = 0; y < 270; ++y)
    for (int x = 0; x < 240; ++x) std::copy_n(Grey(1, 1, 200).rgba.data(), 4, half.Pixel(x, y));
  ASSERT_EQ(Frame(half), FF_SUCCESS);

  const std::vector<float> pixels = target_->ReadFloats();
  const auto texel = [&](int x, int channel) {
    return pixels[(135 * 480 + static_cast<std::size_t>(std::clamp(x, 0, 479))) * 4 + channel];
  };
  // The supersampled mask softens the edge over two texels; the blurs work on that.
  EXPECT_NEAR(texel(238, 0), 1.0f, 1e-3);
  EXPECT_NEAR(texel(239, 0), 0.875f, 1e-3);
  EXPECT_NEAR(texel(240, 0), 0.125f, 1e-3);
  EXPECT_NEAR(texel(241, 0), 0.0f, 1e-3);
  const auto blur = [&](int x, int radius, double twoSigmaSquared, int stride) {
    double sum = 0, weight = 0;
    for (int i = -radius; i <= radius; ++i) {
      const double w = std::exp(-i * i / twoSigmaSquared);
      sum += w * texel(x + i * stride, 0);
      weight += w;
    }
    return sum / weight;
  };
  // Rows are identical, so the vertical passes leave the horizontal result.
  for (int x = 190; x < 290; ++x) {
    EXPECT_NEAR(texel(x, 1), blur(x, 4, 8.0, 1), 2e-3) << "x " << x;
    EXPECT_NEAR(texel(x, 2), blur(x, 7, 32.0, 3), 2e-3) << "x " << x;
  }
}

TEST_F(Pipeline, StabiliserBlendsAlphaSteps) {
  struct StepCase {
    float edgeSmooth;
    float share;  // of the 0 -> 0.3 step taken in one frame at 60 fps
  };
  const float step = 77.0f / 255.0f;
  const float t = (step - 0.1f) / 0.35f;
  for (const StepCase c : {StepCase{1.0f, 0.1f + t * t * (3 - 2 * t)}, StepCase{0.0f, 1.0f}}) {
    Create(32, 32);
    Set("Show", fxtest::kInput);
    Set("Scope", 1.0f);
    Set("Edge_Smooth", c.edgeSmooth);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Frame(Grey(32, 32, 200, 0)), FF_SUCCESS);  // past the warm-up
    ASSERT_EQ(Frame(Grey(32, 32, 200, 77)), FF_SUCCESS);
    EXPECT_NEAR(Centre()[3], step * c.share, 1.0f / 255.0f) << "Edge_Smooth " << c.edgeSmooth;
  }
}

TEST_F(Pipeline, BeatClockCountsBarsWhenThePhaseWraps) {
  struct Beat {
    float phase, clock;
  };
  Create(16, 16);
  Set("Show", fxtest::kClock);
  for (const Beat beat : {Beat{0.95f, 0.95f}, Beat{0.02f, 1.02f}, Beat{0.30f, 1.30f}, Beat{0.10f, 1.10f},
                          Beat{0.90f, 1.90f}, Beat{0.30f, 2.30f}}) {
    instance_->SetBeat(120.0f, beat.phase);
    ASSERT_EQ(Frame(Grey(16, 16, 0)), FF_SUCCESS);
    EXPECT_FLOAT_EQ(Centre()[0], beat.clock) << "phase " << beat.phase;
  }
}

TEST_F(Pipeline, NewContextRebuildsAndWarmsUpAgain) {
  Create(48, 27);
  instance_.reset();
  const fxhost::ObjectCensus before = fxhost::TakeCensus();
  Instantiate();
  Set("Show", fxtest::kField);
  Set("Scope", 1.0f);
  for (int i = 0; i < 4; ++i) ASSERT_EQ(Frame(Grey(48, 27, 200, 128)), FF_SUCCESS);
  ASSERT_EQ(Frame(Grey(48, 27, 200, 153)), FF_SUCCESS);
  EXPECT_LT(Centre()[0], 0.59f) << "a running instance smooths the change";

  instance_.reset();  // the host takes the context away...
  const fxhost::CensusChange change = fxhost::Compare(before, fxhost::TakeCensus());
  EXPECT_TRUE(change.Empty()) << fxhost::Describe(change);
  Instantiate();  // ...and gives it back
  Set("Show", fxtest::kField);
  Set("Scope", 1.0f);
  ASSERT_EQ(Frame(Grey(48, 27, 200, 153)), FF_SUCCESS);
  EXPECT_NEAR(Centre()[0], 0.6f, 1e-3) << "the first frame takes the new field as it is";
}

TEST_F(Pipeline, IncompleteTargetGroupsAreNeverDrawn) {
  Create(64, 36);
  Set("Show", fxtest::kInput);
  Set("Scope", 1.0f);
  const fxhost::Image picture = Grey(64, 36, 200, 200);
  const FFGLViewportStruct viewport{0, 0, 64, 36};

  // The analysis group has twelve targets: the sixth fails, so the frame fails
  // without touching the host's picture.
  target_->Clear(0.25f, 0.5f, 0.75f, 1.0f);
  Set("Fail_After", 5);
  EXPECT_EQ(Frame(picture), FF_FAIL);
  EXPECT_EQ(Centre(), (std::array<float, 4>{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_TRUE(fxhost::CheckGlState({target_->Name(), viewport}).empty());

  // Next frame: the analysis group is rebuilt whole; the stabiliser pair's
  // second target fails, so the frame runs without the stabiliser.
  Set("Fail_After", 13);
  EXPECT_EQ(Frame(picture), FF_SUCCESS);
  EXPECT_NEAR(Centre()[3], 200.0f / 255.0f, 1e-6);
  EXPECT_TRUE(fxhost::CheckGlState({target_->Name(), viewport}).empty());

  // Without limits everything is made and the picture is right again.
  Set("Fail_After", -1);
  EXPECT_EQ(Frame(picture), FF_SUCCESS);
  EXPECT_NEAR(Centre()[3], 200.0f / 255.0f, 1e-6);
  const fxhost::ObjectCensus steady = fxhost::TakeCensus();
  EXPECT_EQ(Frame(picture), FF_SUCCESS);
  EXPECT_TRUE(fxhost::Compare(steady, fxhost::TakeCensus()).Empty()) << "a steady frame makes nothing";
}

}  // namespace
