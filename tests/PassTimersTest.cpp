// Per-stage timings: the averaged line every 30 frames, measured with glFinish and
// a clock the test sets, and through the plug-in with GL queries, where the mode is
// read when the library is loaded (so that case runs in a fresh child process).

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "diagnostics/PassTimers.h"
#include "host/core/plugin/HostInstance.h"
#include "host/core/gl/ObjectCensus.h"
#include "platform/Platform.h"
#include "tests/GlTestEnvironment.h"
#include "tests/PluginPaths.h"

namespace {

using diagnostics::PassTimers;
using diagnostics::Stage;

double now = 0;
double TestClock() { return now; }

TEST(PassTimers, FinishModeAveragesEachStageOverThirtyFrames) {
  fxtest::SharedGlContext();
  PassTimers timers(PassTimers::Mode::CpuFinish, TestClock);
  PassTimers::ContextQueries* queries = timers.Attach();
  ASSERT_NE(queries, nullptr);
  const double stageMs[diagnostics::kStageCount] = {1.0, 2.0, 0.0, 0.5, 0.0, 3.0, 0.25, 4.0};
  const auto frame = [&](int k) {
    now = k * 0.1;  // time between frames belongs to no stage
    for (int s = 0; s < diagnostics::kStageCount; ++s) {
      timers.StageStart(static_cast<Stage>(s), queries);
      now += stageMs[s] / 1000.0;
    }
    timers.Report(queries);
  };
  platform::StandardErrorCapture first29;
  for (int k = 0; k < 29; ++k) frame(k);
  EXPECT_EQ(first29.Finish(), "");
  platform::StandardErrorCapture thirtieth;
  frame(29);
  EXPECT_EQ(thirtieth.Finish(),
            "passes ms: stab 1.000 fields 2.000 hist 0.000 pre 0.500 state 0.000 main 3.000 blit 0.250 debris 4.000\n");
  timers.Detach(queries);
}

// "passes ms: stab 0.012 fields 1.830 ... debris 0.000\n", every stage's figure
// a number of milliseconds, not negative.
bool IsPassTimeLine(const std::string& text) {
  std::istringstream words(text);
  std::string word;
  if (!(words >> word) || word != "passes" || !(words >> word) || word != "ms:") return false;
  for (const char* stage : diagnostics::kStageNames) {
    double ms = -1;
    if (!(words >> word >> ms) || word != stage || ms < 0) return false;
  }
  return !(words >> word) && text.back() == '\n';
}

// Flintgale loaded into this process, with two small instances rendering by turns.
struct TwoFlintgales {
  TwoFlintgales() {
    platform::SetEnv("FX_CLOCK", "host");
    host.Initialise();
  }
  void Frame(int k) { fxhost::Require((k % 2 ? b : a).Frame(k / 60.0, 120, input, target), "frame"); }

  fxhost::GlContext& gl = fxtest::SharedGlContext();
  fxhost::PluginLibrary library{fxtest::kFlintgalePath};
  fxhost::PluginHost host{library};
  fxhost::HostFramebuffer target{64, 36};
  fxhost::InputTexture input{64, 36};
  fxhost::HostInstance a{host, {0, 0, 64, 36}, target.Name()};
  fxhost::HostInstance b{host, {0, 0, 64, 36}, target.Name()};
};

// The two instances share one 30-frame counter: the first line comes with the
// 30th frame of the two together.
void TwoInstancesWithGlQueries() {
  platform::SetEnv("FX_PASS_TIMES", "");  // defined, with any value, before the library loads
  TwoFlintgales flintgales;
  platform::StandardErrorCapture first29;
  for (int k = 0; k < 29; ++k) flintgales.Frame(k);
  const std::string before = first29.Finish();
  platform::StandardErrorCapture thirtieth;
  flintgales.Frame(29);
  const std::string line = thirtieth.Finish();
  if (!before.empty() || !IsPassTimeLine(line)) {
    std::fprintf(stderr, "after 29 frames: \"%s\"\nafter 30 frames: \"%s\"\n", before.c_str(), line.c_str());
    std::exit(1);
  }
  std::exit(0);
}

TEST(PassTimersDeathTest, GlQueriesPrintAfterThirtyFramesOfAllInstances) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process loads the library
  EXPECT_EXIT(TwoInstancesWithGlQueries(), ::testing::ExitedWithCode(0), "");
}

// A host that loses its context makes another: the queries of the first are not
// names in the second, so each context gets its own, and the host never finds
// a GL error left pending. The line after 30 frames in the new context measures.
void QueriesInEachContext() {
  platform::SetEnv("FX_PASS_TIMES", "");
  platform::SetEnv("FX_CLOCK", "host");
  std::optional<fxhost::GlContext> gl(std::in_place);
  fxhost::PluginLibrary library(fxtest::kFlintgalePath);
  fxhost::PluginHost host(library);
  host.Initialise();
  std::string line;
  for (int context = 0; context < 2; ++context) {
    if (context > 0) gl.emplace();  // the old one is destroyed first
    fxhost::HostFramebuffer target(64, 36);
    fxhost::InputTexture input(64, 36);
    fxhost::HostInstance instance(host, {0, 0, 64, 36}, target.Name());
    platform::StandardErrorCapture printed;
    for (int k = 0; k < 30; ++k) {
      fxhost::Require(instance.Frame(k / 60.0, 120, input, target), "frame");
      if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        printed.Finish();
        std::fprintf(stderr, "context %d frame %d: GL error 0x%x pending\n", context, k, error);
        std::exit(1);
      }
    }
    line = printed.Finish();
  }
  std::istringstream words(line.substr(line.find("fields")));
  std::string stage;
  double fieldsMs = 0;
  words >> stage >> fieldsMs;
  if (!IsPassTimeLine(line) || fieldsMs <= 0) {
    std::fprintf(stderr, "after 30 frames in the second context: \"%s\"\n", line.c_str());
    std::exit(2);
  }
  std::exit(0);
}

TEST(PassTimersDeathTest, EachGlContextHasItsOwnQueries) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process loads the library
  EXPECT_EXIT(QueriesInEachContext(), ::testing::ExitedWithCode(0), "");
}

TEST(PassTimers, OffMakesNoQueryObject) {
  if (platform::GetEnv("FX_PASS_TIMES") || platform::GetEnv("FX_PERF")) GTEST_SKIP() << "diagnostics switched on";
  TwoFlintgales flintgales;
  for (int k = 0; k < 6; ++k) flintgales.Frame(k);
  constexpr std::size_t kQueries = 8;  // the census's kinds, in its order
  EXPECT_TRUE(fxhost::TakeCensus().names[kQueries].empty());
}

}  // namespace
