#pragma once
// Per-stage timings of the frame pipeline, shared by all instances of the library
// (they all run on the host's render thread). Switched on by the environment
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

#include "diagnostics/Stage.h"

namespace diagnostics {

class PassTimers {
 public:
  enum class Mode { Off, GpuQueries, CpuFinish };
  using Clock = double (*)();

  // The eight queries of one GL context, shared by the instances that live in
  // it: query names mean nothing in another context.
  struct ContextQueries {
    const void* context = nullptr;
    std::array<GLuint, kStageCount> names{};
    int users = 0;
  };

  // Reads FX_PASS_TIMES.
  static Mode ModeFromEnvironment();

  PassTimers(Mode mode, Clock clock);
  PassTimers(const PassTimers&) = delete;
  PassTimers& operator=(const PassTimers&) = delete;

  // An instance takes the queries of the context current now when it starts
  // (made with the first instance in that context) and gives them back when it
  // is released, its context current (deleted with the last one). nullptr
  // unless the mode uses queries; Detach sets `queries` to nullptr, so a second
  // release is harmless.
  ContextQueries* Attach();
  void Detach(ContextQueries*& queries);

  // Each stage runs from its start to the next stage's start, the last one to
  // the report. `queries` are the rendering instance's.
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
  void EndActiveStage();
  void PrintLine();

  Mode mode_;
  Clock clock_;
  std::list<ContextQueries> contexts_;  // list: instances hold pointers into it
  std::array<bool, kStageCount> used_{};
  int activeStage_ = -1;
  double stageStart_ = 0;  // CPU clock, finish mode
  // Summed over every instance in every context.
  std::array<double, kStageCount> sumsMs_{};
  int frameCounter_ = 0;
};

// The library's timers, their mode decided when the library was loaded.
PassTimers& ProcessPassTimers();

}  // namespace diagnostics
