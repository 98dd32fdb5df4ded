#pragma once
// Where the live window is in its input and how it moves on. Input frame k belongs at
// k / fps seconds of host time (SET_TIME); the tempo goes in SET_BEATINFO.
//
// On the real-time clock (the default) host time follows the wall clock while playing:
// each frame is drawn with the time it is drawn at and shows the input frame due then,
// so a window slower than the input keeps the input's speed by passing frames over
// (counted as dropped). On the every-frame clock each drawn frame is the next input
// frame, 1 / fps after the last, however long drawing takes. Stepping, paused, moves
// one input frame on either clock.

#include <optional>

namespace fxhost {

class Playback {
 public:
  Playback(double fps, bool realTime) : fps_(fps), realTime_(realTime) {}

  double bpm = 120;
  int stepsAsked = 0;   // frames to draw while paused (the arrow keys, the Step button)
  double duration = 0;  // seconds the time slider spans

  // Before a frame is drawn, `now` the wall clock in seconds: on the real-time clock,
  // while playing, moves to the time it is and the input frame due then.
  void Start(double now);
  // After the frame is drawn.
  void Drawn();
  // A turn of the window without a frame (paused, or waiting for a build): the
  // real-time clock stops there and goes on from there, dropping nothing meanwhile.
  void Hold() { lastWall_.reset(); }
  // When the next input frame is due on the wall clock, for a window that could draw
  // faster than the input; `frameStart` is when the last turn began.
  double NextDue(double frameStart) const;

  bool Playing() const { return playing_; }
  void SetPlaying(bool playing);
  void StepBack();  // pauses and draws the frame before the one shown
  void Seek(double seconds);

  bool RealTime() const { return realTime_; }
  double Fps() const { return fps_; }
  int Frame() const { return frame_; }  // the input frame drawn next
  double Time() const { return time_; }  // its host time
  int FramesDrawn() const { return drawn_; }
  int FramesDropped() const { return dropped_; }
  // Frames drawn a second while the real-time clock ran (from the first frame up,
  // pauses and waits left out); none before two frames.
  std::optional<double> DrawnPerSecond() const;

 private:
  double fps_;
  bool realTime_;
  bool playing_ = true;
  double time_ = 0;
  int frame_ = 0;
  int lastShown_ = -1;  // the input frame drawn last; -1 before the first and after a seek
  std::optional<double> lastWall_;  // the wall clock when time_ was the time it was
  int drawn_ = 0, dropped_ = 0;
  double runSeconds_ = 0;  // on the real-time clock, while playing
  int runFrames_ = 0;      // the frames drawn at the end of those seconds
};

}  // namespace fxhost
