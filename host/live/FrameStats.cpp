#include "host/live/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "host/core/timing/FrameTiming.h"

namespace fxhost {
namespace {

constexpr std::size_t kKeptFrames = 60;
constexpr int kKeptStageLines = 5;
constexpr const char* kStagePrefix = "passes ms:";
constexpr double kFirstBinMs = 0.01, kBinRatio = 1.01;

}  // namespace

FrameStats::FrameStats() {
  // Every stage ends with a glFinish and is timed on the CPU clock, as bench
  // --stages does: timer queries do not match the work on a software rasteriser.
  platform::SetEnv("FX_PASS_TIMES", "finish");
  recent_.reserve(kKeptFrames);
  capture_.emplace();
}

FrameStats::~FrameStats() { Flush(); }

void FrameStats::AddFrame(double seconds) {
  if (recent_.size() == kKeptFrames) recent_.erase(recent_.begin());
  recent_.push_back(seconds);
  const double bin = std::floor(std::log(std::max(seconds * 1000 / kFirstBinMs, 1.0)) / std::log(kBinRatio));
  ++runBins_[static_cast<std::size_t>(std::min(bin, static_cast<double>(kBins - 1)))];
  ++runFrames_;
}

std::optional<double> FrameStats::RunMedianMs() const {
  if (runFrames_ == 0) return std::nullopt;
  int below = 0;
  std::size_t bin = 0;
  while (bin + 1 < kBins && (below += runBins_[bin]) * 2 < runFrames_) ++bin;
  // The middle of the bin, geometrically.
  return kFirstBinMs * std::pow(kBinRatio, static_cast<double>(bin) + 0.5);
}

void FrameStats::Refresh(double now) {
  if (now < nextRefresh_) return;
  nextRefresh_ = now + 1.0;
  if (!recent_.empty()) medianMs_ = Summarise(recent_).median;
  TakeErrorText();
  capture_.emplace();
}

void FrameStats::Flush() { TakeErrorText(); }

void FrameStats::TakeErrorText() {
  if (!capture_) return;
  const std::string text = capture_->Finish();
  capture_.reset();
  std::istringstream lines(text);
  std::string passedOn;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(kStagePrefix, 0) == 0)
      stageLines_ += line + "\n";
    else
      passedOn += line + "\n";
  }
  // Only the last few 30-frame windows: the panel shows what the effect costs now.
  while (std::count(stageLines_.begin(), stageLines_.end(), '\n') > kKeptStageLines)
    stageLines_.erase(0, stageLines_.find('\n') + 1);
  if (!stageLines_.empty()) stages_ = ReadStageBreakdown(stageLines_, 0);
  std::fputs(passedOn.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace fxhost
