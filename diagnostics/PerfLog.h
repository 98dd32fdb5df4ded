#pragma once
// The opt-in performance log of one instance: every five seconds one line with
// the frame rate, the GPU time and the CPU time of the frame pipeline, appended to
// "perf.log" in a settings folder. It is on while the environment defines FX_PERF
// (any value) or a settings folder holds a file named "perf_on"; that is looked at
// again every three seconds, so it can be switched while the host runs.
//
// GPU time comes from timestamp queries that are collected frames later: four
// query pairs let four frames be in flight, and nothing ever waits for the GPU.
// Off, a frame costs one clock read and one comparison.

#include <GL/glew.h>

#include <array>
#include <string>

namespace diagnostics {

class PerfLog {
 public:
  using Clock = double (*)();  // seconds from a fixed point, never backwards

  explicit PerfLog(Clock clock);
  PerfLog(const PerfLog&) = delete;
  PerfLog& operator=(const PerfLog&) = delete;

  // Brackets the stages of a successful frame; needs the host's GL context.
  void FrameBegin();
  void FrameEnd(int viewportWidth, int viewportHeight, float renderScale);

  // Deletes the queries (the GL context is going away); the on/off state and the
  // measuring window survive, and the next frame makes new queries.
  void ReleaseQueries();

  bool Enabled() const { return enabled_; }
  const std::string& LogFolder() const { return logFolder_; }

 private:
  static constexpr int kPairs = 4;

  void CheckSwitch(double now);
  void CollectTimestamps();
  void RestartWindow(double now);
  void WriteLine(double now, int viewportWidth, int viewportHeight, float renderScale) const;

  Clock clock_;
  bool enabled_ = false;
  bool queriesMade_ = false;
  std::array<GLuint, 2 * kPairs> queries_{};  // begin and end of pair i at 2i, 2i + 1
  std::array<bool, kPairs> pending_{};
  int ringPosition_ = 0;
  double nextCheck_ = 0, nextLine_ = 0, windowStart_ = 0, frameStart_ = 0;
  double cpuTotal_ = 0, cpuMax_ = 0, gpuTotal_ = 0, gpuMax_ = 0;
  int frameCount_ = 0, gpuCount_ = 0;
  std::string logFolder_;
};

}  // namespace diagnostics
