// An instance's life as a host drives it: create, frames, destroy, and the
// failure path of an instance whose pass does not compile.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <unistd.h>

#include "host/core/plugin/GlStateCheck.h"
#include "host/core/base/HostError.h"
#include "host/core/plugin/HostInstance.h"
#include "host/core/plugin/PluginLog.h"
#include "host/core/gl/ObjectCensus.h"
#include "host/core/media/SyntheticClip.h"
#include "platform/Platform.h"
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

namespace {

// A host may call with its own blending, scissor, colour mask, polygon mode,
// sampler objects or unpack buffer in force: the picture must not change, and
// the host gets its state back.
TEST_F(Lifecycle, DirtyHostStateNeitherChangesThePictureNorIsLost) {
  platform::SetEnv("FX_CLOCK", "host");  // the same time gives the same picture
  fxhost::PluginLibrary library(fxtest::kFlintgalePath);
  fxhost::PluginHost host(library);
  host.Initialise();
  fxhost::HostFramebuffer target(kWidth, kHeight);
  fxhost::InputTexture input(kWidth, kHeight);
  input.Upload(fxhost::SyntheticFrame(4, kWidth, kHeight, true));
  fxhost::HostInstance instance(host, {0, 0, kWidth, kHeight}, target.Name());
  instance.SetTime(1.0);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(instance.Process({&input}, target), FF_SUCCESS);
  const fxhost::Image clean = target.ReadImage();

  GLuint sampler = 0, unpack = 0;
  glGenSamplers(1, &sampler);
  glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glGenBuffers(1, &unpack);
  glBindBuffer(GL_PIXEL_UNPACK_BUFFER, unpack);
  glBufferData(GL_PIXEL_UNPACK_BUFFER, 16, nullptr, GL_STATIC_DRAW);
  glBindSampler(0, sampler);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 4, 4);
  glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glBindFramebuffer(GL_FRAMEBUFFER, target.Name());
  glViewport(0, 0, kWidth, kHeight);
  const FFGLTextureStruct texture = input.Struct();
  ASSERT_EQ(instance.ProcessRaw({&texture}, target.Name()), FF_SUCCESS);

  GLint boundSampler = 0, boundUnpack = 0, polygonMode[2] = {0, 0};
  GLboolean mask[4];
  glGetIntegerv(GL_SAMPLER_BINDING, &boundSampler);
  glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &boundUnpack);
  glGetIntegerv(GL_POLYGON_MODE, polygonMode);
  glGetBooleanv(GL_COLOR_WRITEMASK, mask);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
  EXPECT_EQ(static_cast<GLuint>(boundSampler), sampler);
  EXPECT_EQ(static_cast<GLuint>(boundUnpack), unpack);
  EXPECT_EQ(polygonMode[0], GL_LINE);
  EXPECT_EQ(mask[1], GL_FALSE);

  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glBindSampler(0, 0);
  glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
  glDeleteSamplers(1, &sampler);
  glDeleteBuffers(1, &unpack);
  EXPECT_EQ(target.ReadImage().rgba, clean.rgba) << "the same picture as with a clean state";
}

}  // namespace

namespace {

// A host that draws the layer into part of its framebuffer: the plug-in draws
// inside that viewport only, at every render scale (the scaled path changes the
// viewport for its own target and must give the host's back), and hands the
// viewport back as it found it, also when a frame fails.
TEST_F(Lifecycle, HostViewportIsDrawnIntoAndGivenBack) {
  platform::SetEnv("FX_CLOCK", "host");
  fxhost::PluginLibrary library(fxtest::kFlintgalePath);
  fxhost::PluginHost host(library);
  host.Initialise();
  fxhost::HostFramebuffer target(kWidth, kHeight, fxhost::PixelFormat::Rgba32F);
  fxhost::InputTexture input(kWidth, kHeight);
  input.Upload(fxhost::SyntheticFrame(4, kWidth, kHeight, true));
  fxhost::HostInstance instance(host, {0, 0, kWidth, kHeight}, target.Name());
  const GLint hostViewport[4] = {5, 3, kWidth - 20, kHeight - 10};
  const FFGLTextureStruct texture = input.Struct();

  for (const float renderScale : {1.0f, 3.0f}) {  // "Full", "50%"
    ASSERT_EQ(instance.SetParam("Render_Scale", renderScale), FF_SUCCESS);
    target.Clear(0.25f, 0.5f, 0.75f, 1.0f);
    glBindFramebuffer(GL_FRAMEBUFFER, target.Name());
    glViewport(hostViewport[0], hostViewport[1], hostViewport[2], hostViewport[3]);
    ASSERT_EQ(instance.ProcessRaw({&texture}, target.Name()), FF_SUCCESS);
    ASSERT_EQ(instance.ProcessRaw({}, target.Name()), FF_FAIL);  // no input: fails, draws nothing

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), std::vector<GLint>(hostViewport, hostViewport + 4))
        << "render scale option " << renderScale;
    const std::vector<float> pixels = target.ReadFloats();
    int outsideTouched = 0, insideDrawn = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const float* p = &pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        const bool untouched = p[0] == 0.25f && p[1] == 0.5f && p[2] == 0.75f && p[3] == 1.0f;
        const bool inside = x >= hostViewport[0] && x < hostViewport[0] + hostViewport[2] && y >= hostViewport[1] &&
                            y < hostViewport[1] + hostViewport[3];
        if (inside && !untouched) ++insideDrawn;
        if (!inside && !untouched) ++outsideTouched;
      }
    }
    EXPECT_EQ(outsideTouched, 0) << "render scale option " << renderScale;
    EXPECT_GT(insideDrawn, hostViewport[2] * hostViewport[3] / 2) << "render scale option " << renderScale;
  }
}

// A host's first calls may come before it made its context current: they fail,
// and the first INSTANTIATE_GL with a context current still succeeds.
void CallsBeforeAnyContextThenInstantiate() {
  fxhost::PluginLibrary library(fxtest::kProbePath);
  fxhost::PluginHost host(library);
  host.Initialise();
  const FFGLViewportStruct viewport{0, 0, kWidth, kHeight};
  int made = 0x1234;
  const bool refused = library.Call(FF_DEINSTANTIATE_GL, 0, &made).UIntValue == FF_FAIL;
  const bool failed =
      library.CallPointer(FF_INSTANTIATE_GL, &viewport).PointerValue == reinterpret_cast<void*>(FF_FAIL_POINTER);
  fxtest::SharedGlContext();
  try {
    fxhost::HostInstance instance(host, viewport);
  } catch (const fxhost::HostError& e) {
    std::fprintf(stderr, "with a context current: %s\n", e.what());
    std::exit(1);
  }
  std::exit(refused && failed ? 0 : 2);
}

TEST(LifecycleDeathTest, CallsBeforeTheHostsContextDoNotSpoilLaterInstances) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process with no context made yet
  EXPECT_EXIT(CallsBeforeAnyContextThenInstantiate(), ::testing::ExitedWithCode(0), "");
}

// A host's log function may call back into the plug-in: no library lock is held
// while the host's code runs. Before any context is current, loading the GL
// entry points fails and says so; the log function asks for an instance again.
const fxhost::PluginLibrary* callingBackTo = nullptr;
int logsCalledBack = 0;

void FF_STDCALL LogThatCallsBack(const char* text) {
  fxhost::PluginLogCallback(text);
  if (logsCalledBack++ > 0) return;
  const FFGLViewportStruct viewport{0, 0, kWidth, kHeight};
  callingBackTo->CallPointer(FF_INSTANTIATE_GL, &viewport);
}

void LogCallsBackWhileGlFailsToLoad() {
  alarm(60);  // a deadlock ends this process by a signal instead of hanging the suite
  fxhost::PluginLibrary library(fxtest::kProbePath);
  fxhost::PluginHost host(library);
  host.Initialise();
  callingBackTo = &library;
  std::string error;
  const platform::LibraryHandle handle = platform::OpenLibrary(fxtest::kProbePath, &error);
  using SetLog = void (*)(FFLogCallback);
  reinterpret_cast<SetLog>(platform::FindSymbol(handle, "SetLogCallback"))(LogThatCallsBack);
  const FFGLViewportStruct viewport{0, 0, kWidth, kHeight};
  const bool failed =
      library.CallPointer(FF_INSTANTIATE_GL, &viewport).PointerValue == reinterpret_cast<void*>(FF_FAIL_POINTER);
  std::exit(failed && logsCalledBack > 0 ? 0 : 2);
}

TEST(LifecycleDeathTest, AHostLogFunctionMayCallBackIn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process with no context made yet
  EXPECT_EXIT(LogCallsBackWhileGlFailsToLoad(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
