#pragma once
// Per-stage timings of the frame pipeline, shared by all instances of the library
// (they all run on the host's render thread). Switched on by the environment
// variable FX_PASS_TIMES when the library is loaded; every 30 reported frames the
// average milliseconds of each stage go to the standard error stream as
//
//   passes ms: stab 0.123 fields 1.234 hist 0.000 pre 0.000 state 0.000 main ...
//
// Any value uses one GL_TIME_ELAPSED query per stage, read at the end of the frame
// (which waits for the GPU). The value "finish" instead ends every stage with a
// glFinish and takes the CPU clock: on a software rasteriser the elapsed-time
// queries do not match the work done, and this shows where a frame's time goes.

#include <GL/glew.h>

#include <array>

#include "diagnostics/Stage.h"

namespace diagnostics {

class PassTimers {
 public:
  enum class Mode { Off, GpuQueries, CpuFinish };
  using Clock = double (*)();

  // Reads FX_PASS_TIMES.
  static Mode ModeFromEnvironment();

  PassTimers(Mode mode, Clock clock);
  PassTimers(const PassTimers&) = delete;
  PassTimers& operator=(const PassTimers&) = delete;

  // Each stage runs from its start to the next stage's start, the last one to
  // the report. Needs the host's GL context.
  void StageStart(Stage stage) {
    if (mode_ != Mode::Off) Start(stage);
  }
  // Called once at the end of every successful frame.
  void Report() {
    if (mode_ != Mode::Off) Finish();
  }

 private:
  static constexpr int kFramesPerLine = 30;

  void Start(Stage stage);
  void Finish();
  void EndActiveStage();
  void PrintLine();

  Mode mode_;
  Clock clock_;
  bool queriesMade_ = false;  // made on the first stage start and kept for good
  std::array<GLuint, kStageCount> queries_{};
  std::array<bool, kStageCount> used_{};
  int activeStage_ = -1;
  double stageStart_ = 0;  // CPU clock, finish mode
  std::array<double, kStageCount> sumsMs_{};
  int frameCounter_ = 0;
};

// The library's timers, their mode decided when the library was loaded.
PassTimers& ProcessPassTimers();

}  // namespace diagnostics
