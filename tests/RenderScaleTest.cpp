// Render scale, internal render size, field height and the smoothing share:
// the numbers the frame pipeline sizes and blends with.

#include <gtest/gtest.h>

#include <cmath>

#include "framework/RenderScale.h"
#include "passes/Smoothing.h"

namespace {

struct ScaleCase {
  int width, height;
  float option;  // 0 Auto, 1 Full, 2 75%, 3 50%
  float scale;
  fx::Size internal;
};

class RenderScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(RenderScale, ScaleAndInternalSize) {
  const ScaleCase& c = GetParam();
  const float scale = fx::RenderScale(c.option, c.width, c.height);
  EXPECT_FLOAT_EQ(scale, c.scale);
  EXPECT_EQ(fx::InternalRenderSize(c.width, c.height, scale), c.internal);
}

INSTANTIATE_TEST_SUITE_P(Table, RenderScale,
                         ::testing::Values(ScaleCase{1920, 1080, 0, 1.0f, {1920, 1080}},
                                           ScaleCase{3840, 2160, 0, 1.0f, {3840, 2160}},
                                           ScaleCase{5120, 2880, 0, 0.75f, {3840, 2160}},
                                           ScaleCase{1000, 20, 3, 0.5f, {500, 16}},
                                           ScaleCase{1920, 1080, 2, 0.75f, {1440, 810}},
                                           ScaleCase{5120, 2880, 1, 1.0f, {5120, 2880}},
                                           // Either side of Auto's 0.92 boundary: s = 0.91954 scales,
                                           // s = 0.92079 keeps the full size.
                                           ScaleCase{4176, 2349, 0, 0.91954023f, {3840, 2160}},
                                           ScaleCase{4170, 2346, 0, 1.0f, {4170, 2346}},
                                           ScaleCase{0, 0, 0, 1.0f, {16, 16}}));

TEST(FieldHeight, FollowsTheViewportAspectFrom16To960) {
  EXPECT_EQ(fx::FieldHeight({0, 0, 1920, 1080}), 270);
  EXPECT_EQ(fx::FieldHeight({0, 0, 1080, 1920}), 853);
  EXPECT_EQ(fx::FieldHeight({0, 0, 1000, 20}), 16);
  EXPECT_EQ(fx::FieldHeight({0, 0, 0, 0}), 480);
  // Strips a host may well send: the field stays bounded, never millions of texels.
  EXPECT_EQ(fx::FieldHeight({0, 0, 3, 64}), 960);
  EXPECT_EQ(fx::FieldHeight({0, 0, 1, 16384}), 960);
}

TEST(SmoothingAmin, SameDecayPerSecondAtAnyRate) {
  EXPECT_NEAR(passes::SmoothingAmin(1.0f, 1.0f / 60.0f), 0.1f, 1e-6);
  EXPECT_NEAR(passes::SmoothingAmin(0.8f, 1.0f / 60.0f), 0.28f, 1e-6);
  EXPECT_NEAR(passes::SmoothingAmin(0.8f, 1.0f / 15.0f), 1.0 - std::pow(0.72, 4.0), 1e-6);
  EXPECT_EQ(passes::SmoothingAmin(0.0f, 1.0f / 60.0f), 1.0f);
  EXPECT_EQ(passes::SmoothingAmin(-0.5f, 1.0f / 60.0f), 1.0f) << "an out-of-range value is no NaN";
}

}  // namespace
