// An instance's life as a host drives it: create, frames, destroy, and the
// failure path of an instance whose pass does not compile.

#include <gtest/gtest.h>

#include <optional>

#include "host/GlStateCheck.h"
#include "host/HostError.h"
#include "host/HostInstance.h"
#include "host/ObjectCensus.h"
#include "host/SyntheticClip.h"
#include "tests/GlTestEnvironment.h"
#include "tests/PluginPaths.h"

namespace {

constexpr int kWidth = 64, kHeight = 36;

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { fxtest::SharedGlContext(); }
};

TEST_F(Lifecycle, CreateRenderDestroyLeavesNothingBehind) {
  fxhost::PluginLibrary library(fxtest::kFlintgalePath);
  fxhost::PluginHost host(library);
  host.Initialise();
  fxhost::HostFramebuffer target(kWidth, kHeight);
  fxhost::InputTexture input(kWidth, kHeight);
  input.Upload(fxhost::SyntheticFrame(0, kWidth, kHeight, true));
  const fxhost::ObjectCensus before = fxhost::TakeCensus();

  {
    fxhost::HostInstance instance(host, {0, 0, kWidth, kHeight}, target.Name());
    for (FFUInt32 i = 0; i < host.ParameterCount(); ++i)
      EXPECT_EQ(instance.GetParam(i), host.ParameterDefault(i)) << "parameter " << i;
    for (int frame = 0; frame < 3; ++frame) {
      ASSERT_EQ(instance.SetTime(frame / 60.0), FF_SUCCESS);
      ASSERT_EQ(instance.Process({&input}, target), FF_SUCCESS);
      const auto violations = fxhost::CheckGlState({target.Name(), {0, 0, kWidth, kHeight}});
      EXPECT_TRUE(violations.empty()) << violations.front();
    }
    EXPECT_EQ(instance.Destroy(), FF_SUCCESS);
  }
  const fxhost::CensusChange change = fxhost::Compare(before, fxhost::TakeCensus());
  EXPECT_TRUE(change.Empty()) << fxhost::Describe(change);
  EXPECT_EQ(host.Deinitialise(), FF_SUCCESS);
}

TEST_F(Lifecycle, InstanceWhosePassDoesNotCompileIsNeverCreated) {
  fxhost::PluginLibrary library(fxtest::kBrokenPath);
  fxhost::PluginHost host(library);
  host.Initialise();
  fxhost::HostFramebuffer target(kWidth, kHeight);
  const fxhost::ObjectCensus before = fxhost::TakeCensus();

  // The failed initialisation releases, then the layer releases once more:
  // both runs of the clean-up must be harmless (the sanitizer build watches).
  for (int attempt = 0; attempt < 3; ++attempt) {
    EXPECT_THROW(fxhost::HostInstance(host, {0, 0, kWidth, kHeight}, target.Name()),
                 fxhost::HostError);
    const auto violations = fxhost::CheckGlState({target.Name(), {0, 0, kWidth, kHeight}});
    EXPECT_TRUE(violations.empty()) << violations.front();
  }
  const fxhost::CensusChange change = fxhost::Compare(before, fxhost::TakeCensus());
  EXPECT_TRUE(change.Empty()) << fxhost::Describe(change);
  EXPECT_EQ(host.Deinitialise(), FF_SUCCESS);
}

TEST_F(Lifecycle, FrameWithoutInputFailsAndDrawsNothing) {
  fxhost::PluginLibrary library(fxtest::kFlintgalePath);
  fxhost::PluginHost host(library);
  host.Initialise();
  fxhost::HostFramebuffer target(kWidth, kHeight, fxhost::PixelFormat::Rgba32F);
  fxhost::HostInstance instance(host, {0, 0, kWidth, kHeight}, target.Name());
  target.Clear(0.25f, 0.5f, 0.75f, 1.0f);
  const std::vector<float> untouched = target.ReadFloats();

  EXPECT_EQ(instance.Process({}, target), FF_FAIL);
  EXPECT_EQ(instance.Process({nullptr}, target), FF_FAIL);
  EXPECT_EQ(target.ReadFloats(), untouched);
}

}  // namespace
