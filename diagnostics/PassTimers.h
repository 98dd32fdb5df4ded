#pragma once
// Per-stage timings of the frame pipeline, shared by all instances of the library,
// which hosts may render on several threads, each with its own GL context. Switched on by the environment
// variable FX_PASS_TIMES when the library is loaded; every 30 reported frames the
// average milliseconds of each stage go to the standard error stream as
//
//   passes ms: stab 0.123 fields 1.234 hist 0.000 pre 0.000 state 0.000 main ...
//
// Any value uses one GL_TIME_ELAPSED query per stage and GL context, read at the
// end of the frame (which waits for the GPU). The value "finish" instead ends every stage with a
// glFinish and takes the CPU clock: on a software rasteriser the elapsed-time
// queries do not match the work done, and this shows where a frame's time goes.

#include <GL/glew.h>

#include <array>
#include <list>
#include <mutex>

#include "diagnostics/Stage.h"
#include "ffgl/ffglex/GlContexts.h"

namespace diagnostics {

class PassTimers {
 public:
  enum class Mode { Off, GpuQueries, CpuFinish };
  using Clock = double (*)();

  // What one GL context's frames measure with, shared by the instances that
  // live in it: query names mean nothing in another context, and a context is
  // current on one thread at a time, so its frames never overlap.
  struct ContextQueries {
    ffglex::ContextId context = ffglex::kUnnamedContext;
    std::array<GLuint, kStageCount> names{};  // made only in the query mode
    int users = 0;
    // The frame being measured in this context.
    std::array<bool, kStageCount> used{};
    std::array<double, kStageCount> frameMs{};
    int activeStage = -1;
    double stageStart = 0;  // CPU clock, finish mode
  };

  // Reads FX_PASS_TIMES.
  static Mode ModeFromEnvironment();

  PassTimers(Mode mode, Clock clock);
  PassTimers(const PassTimers&) = delete;
  PassTimers& operator=(const PassTimers&) = delete;

  // An instance takes the record of the context current now when it starts
  // (made with the first instance in that context) and gives it back when it is
  // released (the queries deleted with the last one, or forgotten when released
  // outside their context). nullptr when timings are off; Detach sets `queries`
  // to nullptr, so a second release is harmless.
  ContextQueries* Attach();
  void Detach(ContextQueries*& queries);

  // Each stage runs from its start to the next stage's start, the last one to
  // the report. `queries` are the rendering instance's; nullptr measures nothing.
  void StageStart(Stage stage, ContextQueries* queries) {
    if (mode_ != Mode::Off) Start(stage, queries);
  }
  // Called once at the end of every successful frame.
  void Report(ContextQueries* queries) {
    if (mode_ != Mode::Off) Finish(queries);
  }

 private:
  static constexpr int kFramesPerLine = 30;

  void Start(Stage stage, ContextQueries* queries);
  void Finish(ContextQueries* queries);
  void EndActiveStage(ContextQueries& queries);
  void PrintLine();

  Mode mode_;
  Clock clock_;
  std::mutex mutex_;  // for the list, the sums and the counter
  std::list<ContextQueries> contexts_;  // list: instances hold pointers into it
  // Summed over every instance in every context.
  std::array<double, kStageCount> sumsMs_{};
  int frameCounter_ = 0;
};

// The library's timers, their mode decided when the library was loaded.
PassTimers& ProcessPassTimers();

}  // namespace diagnostics
