#pragma once
// The numbers the live panel shows, refreshed about once a second: the median time
// of the plug-in's recent frames (glFinish to glFinish), and its stages as the bench
// command's --stages reads them from the plug-in's pass-timer lines, which this
// collects from the standard error stream (other text there is passed on). And the
// median over the whole run, for the line printed at the end.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "host/core/timing/StageBreakdown.h"
#include "platform/Platform.h"

namespace fxhost {

class FrameStats {
 public:
  // Must be made before the plug-in is loaded: the plug-in reads FX_PASS_TIMES then.
  FrameStats();
  ~FrameStats();
  FrameStats(const FrameStats&) = delete;
  FrameStats& operator=(const FrameStats&) = delete;

  void AddFrame(double seconds);
  // Takes up what came in since the last refresh when a second has passed.
  void Refresh(double now);
  // Passes on whatever the standard error stream held; call before exiting.
  void Flush();

  std::optional<double> MedianMs() const { return medianMs_; }
  // Every frame's, within 1 %; none before the first frame.
  std::optional<double> RunMedianMs() const;
  const std::optional<StageBreakdown>& Stages() const { return stages_; }

 private:
  void TakeErrorText();

  // Frames counted by their time in steps of 1 % from 10 µs up, so that a run of
  // hours keeps no list of them.
  static constexpr std::size_t kBins = 1700;
  std::array<int, kBins> runBins_{};
  int runFrames_ = 0;
  std::vector<double> recent_;  // seconds, at most kKeptFrames, oldest first
  std::optional<double> medianMs_;
  std::string stageLines_;  // the latest pass-timer lines, at most a few
  std::optional<StageBreakdown> stages_;
  std::optional<platform::StandardErrorCapture> capture_;
  double nextRefresh_ = 0;
};

}  // namespace fxhost
