#pragma once
// Where the live window is in its input and how it moves: frame k is drawn at k / fps
// seconds of host time (SET_TIME), with the tempo sent in SET_BEATINFO.

namespace fxhost {

struct Playback {
  double fps = 60, bpm = 120;
  int frame = 0;         // the frame drawn next
  bool playing = true;
  int stepsAsked = 0;    // frames to draw while paused (the arrow keys, the Step button)
  double duration = 0;   // seconds the time slider spans

  double Time() const { return frame / fps; }
  void Seek(double seconds) { frame = seconds <= 0 ? 0 : static_cast<int>(seconds * fps + 0.5); }
};

}  // namespace fxhost
