// Per-stage timings: the averaged line every 30 frames, measured with glFinish and
// a clock the test sets, and through the plug-in with GL queries, where the mode is
// read when the library is loaded (so that case runs in a fresh child process).

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "diagnostics/PassTimers.h"
#include "host/core/context/GlContext.h"
#include "host/core/gl/ObjectCensus.h"
#include "host/core/plugin/HostInstance.h"
#include "platform/Platform.h"
#include "tests/GlTestEnvironment.h"
#include "tests/PluginPaths.h"

namespace {

using diagnostics::PassTimers;
using diagnostics::Stage;

constexpr std::size_t kQueries = 8;  // the census's kinds, in its order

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

// A Flintgale instance of its own in whichever GL context is current when it is
// made; that context must be current whenever it draws or goes.
struct FlintgaleHere {
  explicit FlintgaleHere(const fxhost::PluginHost& host) : instance(host, {0, 0, 64, 36}, target.Name()) {}
  // What went wrong in frame k, or "".
  std::string Frame(int k) {
    if (instance.Frame(k / 60.0, 120, input, target) != FF_SUCCESS) return "frame " + std::to_string(k) + " failed";
    const GLenum error = glGetError();
    return error == GL_NO_ERROR ? "" : "GL error " + std::to_string(error) + " pending after frame " + std::to_string(k);
  }

  fxhost::HostFramebuffer target{64, 36};
  fxhost::InputTexture input{64, 36};
  fxhost::HostInstance instance;
};

// "" when the stages drawn in the context current now were timed by query
// objects of this context: some exist here (a query object exists once it was
// begun), each holds a result, and together they measured some time.
std::string TimedByQueriesOfThisContext() {
  const std::vector<GLuint> queries = fxhost::TakeCensus().names[kQueries];
  if (queries.empty()) return "no query object";
  GLuint64 total = 0;
  for (GLuint query : queries) {
    GLuint64 elapsed = 0;
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &elapsed);
    total += elapsed;
  }
  if (const GLenum error = glGetError(); error != GL_NO_ERROR)
    return "GL error " + std::to_string(error) + " reading the results of its " + std::to_string(queries.size()) +
           " queries";
  return total > 0 ? "" : "its " + std::to_string(queries.size()) + " queries measured nothing";
}

// No query object left in the context current now (they go with the last
// instance of the context), and no GL error; "" when so.
std::string NoQueryLeftHere() {
  const std::string left = fxhost::DescribeCounts(fxhost::TakeCensus());
  const GLenum error = glGetError();
  if (left.find("query") == std::string::npos && error == GL_NO_ERROR) return "";
  return "after its instance went: " + left + ", GL error " + std::to_string(error);
}

// "context C: what\n", or "" when `what` is.
std::string InContext(std::size_t context, const std::string& what) {
  return what.empty() ? "" : "context " + std::to_string(context) + ": " + what + "\n";
}

constexpr int kContextFrames = 30;

// Flintgale loaded with the timings on (read as the library loads), and two GL
// contexts, each for an instance of its own.
struct TwoTimedContexts {
  static bool SwitchTimingsOn() {
    platform::SetEnv("FX_PASS_TIMES", "");
    platform::SetEnv("FX_CLOCK", "host");
    return true;
  }
  TwoTimedContexts() { host.Initialise(); }

  bool on = SwitchTimingsOn();
  fxhost::GlContext first;
  fxhost::PluginLibrary library{fxtest::kFlintgalePath};
  fxhost::PluginHost host{library};
  fxhost::GlContext second;
  std::array<const fxhost::GlContext*, 2> contexts{&first, &second};
};

// The frames of the two contexts' instances take turns.
std::string TwoContextsByTurns() {
  TwoTimedContexts two;
  std::vector<std::unique_ptr<FlintgaleHere>> flintgales;
  for (const fxhost::GlContext* context : two.contexts) {
    context->MakeCurrent();
    flintgales.push_back(std::make_unique<FlintgaleHere>(two.host));
  }
  std::string failures;
  for (int k = 0; k < kContextFrames; ++k)
    for (std::size_t c = 0; c < flintgales.size(); ++c) {
      two.contexts[c]->MakeCurrent();
      failures += InContext(c, flintgales[c]->Frame(k));
    }
  for (std::size_t c = 0; c < flintgales.size(); ++c) {
    two.contexts[c]->MakeCurrent();
    failures += InContext(c, TimedByQueriesOfThisContext());
    flintgales[c].reset();
    failures += InContext(c, NoQueryLeftHere());
  }
  return failures;
}

// Each context current on a thread of its own, the two drawing at the same time;
// each thread's instance is made and released a few times over, so that the
// library's registries (instances, contexts, programs, timing queries) are
// looked up and changed by both threads at once.
std::string TwoContextsOnTwoThreads() {
  TwoTimedContexts two;
  fxhost::GlContext::ReleaseCurrent();
  std::vector<std::string> failures(two.contexts.size());
  std::vector<std::thread> threads;
  for (std::size_t c = 0; c < two.contexts.size(); ++c)
    threads.emplace_back([&, c] {
      two.contexts[c]->MakeCurrent();
      constexpr int kRounds = 3;
      for (int round = 0; round < kRounds; ++round) {
        {
          FlintgaleHere flintgale(two.host);
          for (int k = 0; k < kContextFrames / kRounds; ++k) failures[c] += InContext(c, flintgale.Frame(k));
          failures[c] += InContext(c, TimedByQueriesOfThisContext());
        }
        failures[c] += InContext(c, NoQueryLeftHere());
      }
      fxhost::GlContext::ReleaseCurrent();
    });
  for (std::thread& thread : threads) thread.join();
  two.contexts.front()->MakeCurrent();
  return failures[0] + failures[1];
}

// Exits with 0 when `failures` is empty, else prints them and exits with 1.
void ExitWith(const std::string& failures) {
  std::fputs(failures.c_str(), stderr);
  std::exit(failures.empty() ? 0 : 1);
}

TEST(PassTimersDeathTest, TwoLiveContextsByTurnsTimeEachInItsOwnQueries) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process loads the library
  EXPECT_EXIT(ExitWith(TwoContextsByTurns()), ::testing::ExitedWithCode(0), "");
}

TEST(PassTimersThreadsDeathTest, TwoContextsOnTwoThreadsTimeEachInItsOwnQueries) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ExitWith(TwoContextsOnTwoThreads()), ::testing::ExitedWithCode(0), "");
}

TEST(PassTimers, OffMakesNoQueryObject) {
  if (platform::GetEnv("FX_PASS_TIMES") || platform::GetEnv("FX_PERF")) GTEST_SKIP() << "diagnostics switched on";
  TwoFlintgales flintgales;
  for (int k = 0; k < 6; ++k) flintgales.Frame(k);
  EXPECT_TRUE(fxhost::TakeCensus().names[kQueries].empty());
}

}  // namespace
