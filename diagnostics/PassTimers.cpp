#include "diagnostics/PassTimers.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "ffgl/ffglex/GlNames.h"
#include "platform/Platform.h"

namespace diagnostics {
namespace {

// Made during the library's static initialisation, so the environment is read
// once, when the host loads the library.
PassTimers processTimers(PassTimers::ModeFromEnvironment(), platform::MonotonicSeconds);

}  // namespace

PassTimers& ProcessPassTimers() { return processTimers; }

PassTimers::Mode PassTimers::ModeFromEnvironment() {
  const std::optional<std::string> value = platform::GetEnv("FX_PASS_TIMES");
  if (!value) return Mode::Off;
  return *value == "finish" ? Mode::CpuFinish : Mode::GpuQueries;
}

PassTimers::PassTimers(Mode mode, Clock clock) : mode_(mode), clock_(clock) {}

// Queries are made and deleted after the lock is let go: no GL call runs inside
// it (a host's synchronous debug callback may call in). A context is current on
// one thread at a time, so no other thread attaches in it meanwhile.
PassTimers::ContextQueries* PassTimers::Attach() {
  if (mode_ == Mode::Off) return nullptr;
  const ffglex::ContextId context = ffglex::KnownCurrentContext();
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // A context the window system does not tell us about is shared with nothing.
    const auto shared = std::find_if(contexts_.begin(), contexts_.end(), [context](const ContextQueries& queries) {
      return context != ffglex::kUnnamedContext && queries.context == context;
    });
    if (shared != contexts_.end()) {
      ++shared->users;
      return &*shared;
    }
  }
  std::list<ContextQueries> made(1);
  made.front().context = context;
  made.front().users = 1;
  if (mode_ == Mode::GpuQueries) glGenQueries(kStageCount, made.front().names.data());
  ContextQueries* queries = &made.front();
  const std::lock_guard<std::mutex> lock(mutex_);
  contexts_.splice(contexts_.end(), made);  // the element stays where it is
  return queries;
}

void PassTimers::Detach(ContextQueries*& queries) {
  if (!queries) return;
  std::list<ContextQueries> gone;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (--queries->users == 0) {
      const auto at = std::find_if(contexts_.begin(), contexts_.end(),
                                   [queries](const ContextQueries& q) { return &q == queries; });
      gone.splice(gone.end(), contexts_, at);
    }
  }
  for (ContextQueries& q : gone)
    if (mode_ == Mode::GpuQueries && ffglex::GlNamesDeletable()) glDeleteQueries(kStageCount, q.names.data());
  queries = nullptr;
}

void PassTimers::Start(Stage stage, ContextQueries* queries) {
  if (!queries) return;  // the instance could not take any
  EndActiveStage(*queries);
  const int index = static_cast<int>(stage);
  if (mode_ == Mode::GpuQueries) glBeginQuery(GL_TIME_ELAPSED, queries->names[index]);
  queries->used[index] = true;
  queries->activeStage = index;
}

void PassTimers::EndActiveStage(ContextQueries& queries) {
  if (mode_ == Mode::CpuFinish) {
    // Also before the first stage: the work queued before the frame is not the frame's.
    glFinish();
    const double now = clock_();
    if (queries.activeStage >= 0) queries.frameMs[queries.activeStage] += (now - queries.stageStart) * 1000.0;
    queries.stageStart = now;
  } else if (queries.activeStage >= 0) {
    glEndQuery(GL_TIME_ELAPSED);
  }
  queries.activeStage = -1;
}

void PassTimers::Finish(ContextQueries* queries) {
  if (!queries) return;
  EndActiveStage(*queries);
  for (int i = 0; i < kStageCount; ++i) {
    if (!queries->used[i]) continue;
    if (mode_ == Mode::GpuQueries) {
      GLuint64 elapsed = 0;
      glGetQueryObjectui64v(queries->names[i], GL_QUERY_RESULT, &elapsed);  // waits for the GPU
      queries->frameMs[i] += static_cast<double>(elapsed) / 1e6;
    }
    queries->used[i] = false;
  }
  const std::lock_guard<std::mutex> lock(mutex_);
  for (int i = 0; i < kStageCount; ++i) sumsMs_[i] += queries->frameMs[i];
  queries->frameMs.fill(0.0);
  if (++frameCounter_ % kFramesPerLine == 0) PrintLine();
}

void PassTimers::PrintLine() {
  constexpr double n = kFramesPerLine;
  std::fprintf(stderr, "passes ms: stab %.3f fields %.3f hist %.3f pre %.3f state %.3f main %.3f blit %.3f debris %.3f\n",
               sumsMs_[0] / n, sumsMs_[1] / n, sumsMs_[2] / n, sumsMs_[3] / n, sumsMs_[4] / n, sumsMs_[5] / n,
               sumsMs_[6] / n, sumsMs_[7] / n);
  std::fflush(stderr);
  sumsMs_.fill(0.0);
}

}  // namespace diagnostics
