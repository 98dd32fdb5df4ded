// What hosts do with GL contexts that ours never did: destroy a context without
// releasing what lives in it and hand its handle value to the next one, release
// an instance with another context current or none, and render instances of
// different contexts on different threads at the same time. Each instance must
// draw what it draws alone, and nothing may touch another context's objects.

#include <gtest/gtest.h>

#include <GL/glew.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/core/context/GlContext.h"
#include "host/core/gl/ObjectCensus.h"
#include "host/core/plugin/HostInstance.h"
#include "platform/Platform.h"
#include "tests/DrawnInstance.h"
#include "tests/GlTestEnvironment.h"
#include "tests/PluginPaths.h"

namespace {

using fxtest::Drawn;
using fxtest::Look;

const Look kLook{64, 36, {{"Speed", 2.0f}, {"Scope", 1.0f}, {"Debris", 1.0f}, {"Material", 4.0f}}};
const Look kFieldsLook{64, 36, {{"Scope", 1.0f}, {"Debris", 1.0f}, {"Material", 4.0f}}};

// An instance that drew one frame in the context current now and holds no host
// objects of that context any more: the host may now destroy the context.
std::unique_ptr<fxhost::HostInstance> StartedInstance(const fxhost::PluginHost& host, const Look& look) {
  fxhost::HostFramebuffer target(look.width, look.height);
  fxhost::InputTexture input(look.width, look.height);
  auto instance = std::make_unique<fxhost::HostInstance>(
      host, FFGLViewportStruct{0, 0, static_cast<FFUInt32>(look.width), static_cast<FFUInt32>(look.height)},
      target.Name());
  for (const auto& [name, value] : look.values) fxhost::Require(instance->SetParam(name, value), name);
  input.Upload(fxhost::SyntheticFrame(0, look.width, look.height, false));
  fxhost::Require(instance->Frame(0, 120, input, target), "first frame");
  return instance;
}

class HostContexts : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetEnv("FX_CLOCK", "host");
    platform::SetEnv("FX_DEBRIS_WAIT_FOR_LINK", "1");  // the same frames whatever the driver's timing
    gl_.MakeCurrent();
    host_.Initialise();
    alone_ = fxtest::DrawnAlone(host_, kLook, 3);
  }
  void TearDown() override { gl_.MakeCurrent(); }

  fxhost::GlContext& gl_ = fxtest::SharedGlContext();
  fxhost::PluginLibrary library_{fxtest::kFlintgalePath};
  fxhost::PluginHost host_{library_};
  std::vector<std::vector<float>> alone_;
};

// The window system here does not hand out a dead context's handle value again
// when asked; the test effect makes every context look like one handle value.
class ReusedHandle : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetEnv("FX_CLOCK", "host");
    platform::SetEnv("FX_DEBRIS_WAIT_FOR_LINK", "1");
    gl_.MakeCurrent();
    host_.Initialise();
    alone_ = fxtest::DrawnAlone(host_, kFieldsLook, 3);
    platform::SetEnv("FX_TEST_ALIAS_CONTEXTS", "1");
  }
  void TearDown() override {
    platform::UnsetEnv("FX_TEST_ALIAS_CONTEXTS");
    gl_.MakeCurrent();
  }

  fxhost::GlContext& gl_ = fxtest::SharedGlContext();
  fxhost::PluginLibrary library_{fxtest::kFieldsPath};
  fxhost::PluginHost host_{library_};
  std::vector<std::vector<float>> alone_;
};

TEST_F(ReusedHandle, AContextWithADeadOnesHandleValueStartsAfresh) {
  auto dead = std::make_unique<fxhost::GlContext>();
  std::unique_ptr<fxhost::HostInstance> abandoned = StartedInstance(host_, kFieldsLook);
  dead.reset();  // destroyed without releasing its instance

  const fxhost::GlContext reused;
  // The host's own objects, with the small names the dead context's had: vertex
  // arrays (bound once, so they exist) and programs.
  std::vector<GLuint> hostArrays(8), hostPrograms(60);
  glGenVertexArrays(static_cast<GLsizei>(hostArrays.size()), hostArrays.data());
  for (GLuint array : hostArrays) glBindVertexArray(array);
  glBindVertexArray(0);
  for (GLuint& program : hostPrograms) program = glCreateProgram();
  const fxhost::ObjectCensus hostOnly = fxhost::TakeCensus();
  {
    Drawn drawn(host_, kFieldsLook);
    for (int k = 0; k < 3; ++k)
      EXPECT_TRUE(drawn.Frame(k) == alone_[static_cast<std::size_t>(k)]) << "frame " << k;
  }
  EXPECT_EQ(fxhost::Describe(fxhost::Compare(hostOnly, fxhost::TakeCensus())), "no change");

  fxhost::GlContext::ReleaseCurrent();
  abandoned.reset();  // released at last, with no context current
  reused.MakeCurrent();
  EXPECT_EQ(fxhost::Describe(fxhost::Compare(hostOnly, fxhost::TakeCensus())), "no change");
  for (GLuint program : hostPrograms) glDeleteProgram(program);
  glDeleteVertexArrays(static_cast<GLsizei>(hostArrays.size()), hostArrays.data());
}

struct ReleaseCase {
  const char* what;
  bool ownContextDestroyed;
  bool otherContextCurrent;
};

class ReleaseOutsideItsContext : public HostContexts, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleaseOutsideItsContext, LeavesTheCurrentContextsObjectsAndItsInstanceDrawsOn) {
  const ReleaseCase& c = GetParam();
  fxhost::GlContext other;
  std::optional<Drawn> drawnThere(std::in_place, host_, kLook);
  EXPECT_TRUE(drawnThere->Frame(0) == alone_[0]);
  const fxhost::ObjectCensus otherBefore = fxhost::TakeCensus();

  auto own = std::make_unique<fxhost::GlContext>();
  std::unique_ptr<fxhost::HostInstance> released = StartedInstance(host_, kLook);
  if (c.ownContextDestroyed) own.reset();
  if (c.otherContextCurrent)
    other.MakeCurrent();
  else
    fxhost::GlContext::ReleaseCurrent();
  released.reset();

  other.MakeCurrent();
  EXPECT_EQ(fxhost::Describe(fxhost::Compare(otherBefore, fxhost::TakeCensus())), "no change");
  for (int k = 1; k < 3; ++k)
    EXPECT_TRUE(drawnThere->Frame(k) == alone_[static_cast<std::size_t>(k)]) << "frame " << k;
  drawnThere.reset();
}

INSTANTIATE_TEST_SUITE_P(Cases, ReleaseOutsideItsContext,
                         ::testing::Values(ReleaseCase{"OwnAliveOtherCurrent", false, true},
                                           ReleaseCase{"OwnDestroyedOtherCurrent", true, true},
                                           ReleaseCase{"OwnDestroyedNoneCurrent", true, false}),
                         [](const ::testing::TestParamInfo<ReleaseCase>& p) { return std::string(p.param.what); });

// One thread's work: instances made, drawn with changing values and released,
// twice over, in a context of its own.
struct Change {
  int frame;
  const char* name;
  float value;
};

// Values set before frame 0 are the instance's look.
struct ThreadScript {
  int width, height;
  std::vector<Change> changes;
};

constexpr int kThreadFrames = 6;

std::vector<std::vector<float>> Play(const fxhost::PluginHost& host, const ThreadScript& script) {
  Drawn drawn(host, Look{script.width, script.height, {}});
  std::vector<std::vector<float>> pictures;
  for (int k = 0; k < kThreadFrames; ++k) {
    for (const Change& change : script.changes)
      if (change.frame == k) drawn.Set(change.name, change.value);
    pictures.push_back(drawn.Frame(k));
  }
  return pictures;
}

std::vector<ThreadScript> Scripts() {
  std::vector<ThreadScript> scripts(2);
  scripts[0].width = 64;
  scripts[0].height = 36;
  scripts[0].changes = {{0, "Scope", 1.0f}, {0, "Debris", 1.0f}, {0, "Material", 2.0f},
                        {2, "Material", 7.0f}, {3, "Speed", 2.0f}, {4, "Material", 11.0f}};
  scripts[1].width = 80;
  scripts[1].height = 30;
  scripts[1].changes = {{0, "Scope", 1.0f}, {0, "Debris", 1.0f}, {0, "Material", 9.0f}, {0, "Render_Scale", 3.0f},
                        {1, "Material", 5.0f}, {3, "Density", 0.9f}, {4, "Material", 3.0f}};
  return scripts;
}

using HostThreads = HostContexts;

TEST_F(HostThreads, InstancesOfTwoContextsOnTwoThreadsDrawAsEachAlone) {
  const std::vector<ThreadScript> scripts = Scripts();
  std::vector<std::vector<std::vector<float>>> alone;
  for (const ThreadScript& script : scripts) {
    const fxhost::GlContext fresh;
    alone.push_back(Play(host_, script));
  }

  // Made here, one after the other; each thread makes its own current.
  std::vector<std::unique_ptr<fxhost::GlContext>> contexts;
  for (std::size_t t = 0; t < scripts.size(); ++t) contexts.push_back(std::make_unique<fxhost::GlContext>());
  fxhost::GlContext::ReleaseCurrent();

  constexpr int kRounds = 2;
  std::vector<std::vector<std::vector<std::vector<float>>>> seen(scripts.size());
  std::vector<std::string> errors(scripts.size());
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < scripts.size(); ++t) {
    threads.emplace_back([&, t] {
      try {
        contexts[t]->MakeCurrent();
        for (int round = 0; round < kRounds; ++round) seen[t].push_back(Play(host_, scripts[t]));
      } catch (const std::exception& e) {
        errors[t] = e.what();
      }
      fxhost::GlContext::ReleaseCurrent();
    });
  }
  for (std::thread& thread : threads) thread.join();
  contexts.clear();

  for (std::size_t t = 0; t < scripts.size(); ++t) {
    EXPECT_EQ(errors[t], "") << "thread " << t;
    ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kRounds)) << "thread " << t;
    for (int round = 0; round < kRounds; ++round)
      for (int k = 0; k < kThreadFrames; ++k)
        EXPECT_TRUE(seen[t][static_cast<std::size_t>(round)][static_cast<std::size_t>(k)] ==
                    alone[t][static_cast<std::size_t>(k)])
            << "thread " << t << ", round " << round << ", frame " << k;
  }
}

}  // namespace
