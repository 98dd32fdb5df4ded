// What the quick-start layer sends to an effect's shader, read back in float
// through a host framebuffer: default uniforms and parameter values.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "host/core/plugin/HostInstance.h"
#include "platform/Platform.h"
#include "tests/GlTestEnvironment.h"
#include "tests/PluginPaths.h"

namespace {

constexpr int kWidth = 8, kHeight = 4;

class Probe : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetEnv("FX_CLOCK", "host");
    instance_.emplace(host_, FFGLViewportStruct{0, 0, kWidth, kHeight}, target_.Name());
  }

  // Left half: frame, bpm, Probe_Range, Probe_Option. Right: time, deltaTime, phase, width.
  struct Reading {
    std::array<float, 4> left, right;
  };
  Reading Frame() {
    EXPECT_EQ(instance_->Process({&input_}, target_), FF_SUCCESS);
    const std::vector<float> pixels = target_.ReadFloats();
    Reading reading{};
    for (int c = 0; c < 4; ++c) {
      reading.left[c] = pixels[c];
      reading.right[c] = pixels[(kWidth - 1) * 4 + c];
    }
    return reading;
  }

  fxhost::GlContext& gl_ = fxtest::SharedGlContext();  // before any GL object
  fxhost::PluginLibrary library_{fxtest::kProbePath};
  fxhost::PluginHost host_{library_};
  fxhost::HostFramebuffer target_{kWidth, kHeight, fxhost::PixelFormat::Rgba32F};
  fxhost::InputTexture input_{kWidth, kHeight};
  std::optional<fxhost::HostInstance> instance_;
};

TEST_F(Probe, FirstFramesSeeFrameCountTempoAndHostTime) {
  ASSERT_EQ(instance_->SetTime(2.5), FF_SUCCESS);
  Reading first = Frame();
  EXPECT_EQ(first.left[0], 1.0f) << "frame";
  EXPECT_EQ(first.left[1], 120.0f) << "bpm before any beat information";
  EXPECT_EQ(first.right[0], 2.5f) << "time";
  EXPECT_EQ(first.right[1], 0.0f) << "deltaTime";
  EXPECT_EQ(first.right[2], 0.0f) << "phase";
  EXPECT_EQ(first.right[3], static_cast<float>(kWidth)) << "resolution";

  ASSERT_EQ(instance_->SetTime(2.75), FF_SUCCESS);
  ASSERT_EQ(instance_->SetBeat(140.0f, 0.25f), FF_SUCCESS);
  Reading second = Frame();
  EXPECT_EQ(second.left[0], 2.0f);
  EXPECT_EQ(second.left[1], 140.0f);
  EXPECT_EQ(second.right[0], 2.75f);
  EXPECT_FLOAT_EQ(second.right[1], 0.25f);
  EXPECT_EQ(second.right[2], 0.25f);
}

TEST_F(Probe, NewInstanceStartsAtTheDefaults) {
  Reading reading = Frame();
  EXPECT_EQ(reading.left[2], 0.25f);
  EXPECT_EQ(reading.left[3], 1.0f);
}

// Unchanged values are not sent again; a value that differs only in its sign is a
// change (a shader may divide by it).
TEST_F(Probe, ValueThatDiffersOnlyInSignIsSent) {
  ASSERT_EQ(instance_->SetParam("Probe_Range", 0.0f), FF_SUCCESS);
  EXPECT_FALSE(std::signbit(Frame().left[2]));
  ASSERT_EQ(instance_->SetParam("Probe_Range", -0.0f), FF_SUCCESS);
  EXPECT_TRUE(std::signbit(Frame().left[2]));
  ASSERT_EQ(instance_->SetParam("Probe_Range", 0.0f), FF_SUCCESS);
  EXPECT_FALSE(std::signbit(Frame().left[2]));
}

struct ValueCase {
  const char* param;
  float set;
  float stored;  // what GET_PARAMETER answers and the shader sees
};

class ProbeValues : public Probe, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ProbeValues, ReachTheShaderAsStored) {
  const ValueCase& c = GetParam();
  ASSERT_EQ(instance_->SetParam(c.param, c.set), FF_SUCCESS);
  const FFUInt32 index = host_.ParameterIndex(c.param);
  EXPECT_EQ(instance_->GetParam(index), c.stored);
  EXPECT_EQ(Frame().left[2 + index], c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    RangeAndOption, ProbeValues,
    ::testing::Values(
        // Ranged values are real units and are never clamped.
        ValueCase{"Probe_Range", 0.5f, 0.5f}, ValueCase{"Probe_Range", 3.5f, 3.5f},
        ValueCase{"Probe_Range", -2.0f, -2.0f},
        // Option values select a label by their whole part; anything else is 0.
        ValueCase{"Probe_Option", 2.0f, 2.0f}, ValueCase{"Probe_Option", 1.7f, 1.0f},
        ValueCase{"Probe_Option", 3.0f, 0.0f}, ValueCase{"Probe_Option", 100.0f, 0.0f},
        ValueCase{"Probe_Option", -1.0f, 0.0f}),
    [](const ::testing::TestParamInfo<ValueCase>& row) {
      return std::string(row.param.param) + "_" + std::to_string(row.index);
    });

}  // namespace
