#include "host/live/Playback.h"

#include <algorithm>
#include <cmath>

namespace fxhost {
namespace {

// A wall clock that hits a frame's time to the last bits still shows that frame.
constexpr double kFrameSlack = 1e-6;

}  // namespace

void Playback::Start(double now) {
  if (!realTime_ || !playing_) {
    lastWall_.reset();
    return;
  }
  if (lastWall_) {
    time_ += now - *lastWall_;
    runSeconds_ += now - *lastWall_;
    ++runFrames_;
  }
  lastWall_ = now;
  frame_ = static_cast<int>(std::floor(time_ * fps_ + kFrameSlack));
  if (lastShown_ >= 0 && frame_ > lastShown_ + 1) dropped_ += frame_ - lastShown_ - 1;
}

void Playback::Drawn() {
  lastShown_ = frame_;
  ++drawn_;
  if (stepsAsked > 0) --stepsAsked;
  // The real-time clock finds the next frame when it is drawn, except after the first:
  // the input starts once its first picture is up, however long the plug-in took to
  // make it (compiling its shaders). The every-frame clock moves one frame on.
  if (realTime_ && playing_ && drawn_ > 1) return;
  if (drawn_ == 1) lastWall_.reset();
  ++frame_;
  time_ = frame_ / fps_;
}

std::optional<double> Playback::DrawnPerSecond() const {
  if (runFrames_ == 0 || runSeconds_ <= 0) return std::nullopt;
  return runFrames_ / runSeconds_;
}

double Playback::NextDue(double frameStart) const {
  if (!realTime_ || !playing_ || !lastWall_) return frameStart + 1.0 / fps_;
  return *lastWall_ + (lastShown_ + 1) / fps_ - time_;
}

void Playback::SetPlaying(bool playing) {
  if (playing == playing_) return;
  playing_ = playing;
  lastWall_.reset();
  // Paused, a step shows the frame after the one shown, at its own time.
  if (!playing_ && lastShown_ >= 0) {
    frame_ = lastShown_ + 1;
    time_ = frame_ / fps_;
  }
}

void Playback::StepBack() {
  SetPlaying(false);
  if (lastShown_ < 1) return;
  frame_ = lastShown_ - 1;
  time_ = frame_ / fps_;
  ++stepsAsked;
}

void Playback::Seek(double seconds) {
  frame_ = seconds <= 0 ? 0 : static_cast<int>(seconds * fps_ + 0.5);
  time_ = frame_ / fps_;
  lastShown_ = -1;
  lastWall_.reset();
}

}  // namespace fxhost
