// The live window's parts that need no window: its clock (which input frame and host
// time each drawn frame gets, and which frames are dropped), where the picture goes,
// and the window's size.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/live/Playback.h"
#include "host/live/ViewLayout.h"

namespace {

using fxhost::Playback;

struct Drawn {
  int frame;
  double time;
};

// Frames drawn at the given wall times, each started and finished there.
std::vector<Drawn> Play(Playback& playback, const std::vector<double>& walls) {
  std::vector<Drawn> drawn;
  for (double wall : walls) {
    playback.Start(wall);
    drawn.push_back({playback.Frame(), playback.Time()});
    playback.Drawn();
  }
  return drawn;
}

TEST(LiveClock, EachClockGivesTheFramesAndTimesItShould) {
  constexpr double kSlow = 0.125;  // a window drawing 8 frames a second
  const struct {
    const char* name;
    bool realTime;
    std::vector<double> walls;
    std::vector<int> frames;
    int dropped;
  } cases[] = {
      // One input frame per drawn frame, however slowly they come.
      {"every frame, slow window", false, {0, 2.0, 2 + kSlow, 2 + 2 * kSlow}, {0, 1, 2, 3}, 0},
      // The first frame's cost (compiling) is not counted; then the input keeps its
      // speed: 30 fps over 1/8 s steps of the wall clock is 3.75 frames a step.
      {"real time, slow window", true, {0, 2.0, 2 + kSlow, 2 + 2 * kSlow, 2 + 3 * kSlow, 2 + 8 * kSlow},
       {0, 1, 4, 8, 12, 31}, 31 - 5},
      // A window drawing each frame on time drops none.
      {"real time, window in time", true, {0, 0.5, 0.5 + 1 / 30.0, 0.5 + 2 / 30.0, 0.5 + 3 / 30.0}, {0, 1, 2, 3, 4}, 0},
      // Drawing faster than the input shows a frame again, at its later time.
      {"real time, fast window", true, {0, 0.5, 0.51, 0.5 + 1 / 30.0}, {0, 1, 1, 2}, 0},
  };
  for (const auto& c : cases) {
    Playback playback(30, c.realTime);
    const std::vector<Drawn> drawn = Play(playback, c.walls);
    std::vector<int> frames;
    for (const Drawn& d : drawn) frames.push_back(d.frame);
    EXPECT_EQ(frames, c.frames) << c.name;
    EXPECT_EQ(playback.FramesDropped(), c.dropped) << c.name;
    EXPECT_EQ(playback.FramesDrawn(), static_cast<int>(c.walls.size())) << c.name;
    // Host time: the frame's own on the every-frame clock; the wall clock's since the
    // first frame was up on the real-time clock.
    for (std::size_t k = 1; k < drawn.size(); ++k)
      EXPECT_NEAR(drawn[k].time, c.realTime ? 1 / 30.0 + c.walls[k] - c.walls[1] : k / 30.0, 1e-9) << c.name << " " << k;
  }
}

TEST(LiveClock, AThirtyFpsClipAtEightWindowFramesASecondPlaysAtItsOwnSpeed) {
  Playback playback(30, true);
  std::vector<double> walls{0};
  for (int k = 0; k <= 80; ++k) walls.push_back(1.0 + k * 0.125);  // ten seconds
  const std::vector<Drawn> drawn = Play(playback, walls);
  EXPECT_EQ(drawn.back().frame, 301);  // frame 1 at the first tick, 10 s of frames later
  EXPECT_EQ(playback.FramesDrawn() + playback.FramesDropped(), drawn.back().frame + 1);
  // The rate drawn: the clock starts once the first frame is up, so the second it
  // took (compiling) is left out.
  ASSERT_TRUE(playback.DrawnPerSecond());
  EXPECT_NEAR(*playback.DrawnPerSecond(), 8.0, 1e-9);
}

TEST(LiveClock, PausingSteppingAndSeekingDropNothing) {
  Playback playback(30, true);
  Play(playback, {0, 1.0, 1.1});  // frames 0, 1, 4 (2 and 3 dropped)
  ASSERT_EQ(playback.FramesDropped(), 2);
  playback.SetPlaying(false);
  // Paused: the next step is the frame after the one shown, whenever it comes.
  EXPECT_EQ(playback.Frame(), 5);
  playback.Hold();
  ++playback.stepsAsked;
  EXPECT_EQ(Play(playback, {50.0})[0].frame, 5);
  EXPECT_EQ(playback.stepsAsked, 0);
  playback.StepBack();
  EXPECT_EQ(Play(playback, {60.0})[0].frame, 4);
  // Played again, it goes on from there at the wall clock's pace.
  playback.SetPlaying(true);
  const std::vector<Drawn> resumed = Play(playback, {100.0, 100.1});
  EXPECT_EQ(resumed[0].frame, 5);
  EXPECT_EQ(resumed[1].frame, 8);
  EXPECT_NEAR(resumed[1].time - resumed[0].time, 0.1, 1e-9);
  EXPECT_EQ(playback.FramesDropped(), 2 + 2);
  // A seek is no drop either.
  playback.Seek(10.0);
  const std::vector<Drawn> sought = Play(playback, {200.0, 200.0 + 1 / 30.0});
  EXPECT_EQ(sought[0].frame, 300);
  EXPECT_EQ(sought[1].frame, 301);
  EXPECT_EQ(playback.FramesDropped(), 4);
}

TEST(LiveClock, TheNextFrameIsDueWhenItsTimeComes) {
  Playback realTime(30, true), everyFrame(30, false);
  Play(realTime, {0, 1.0, 1.05});  // frame 2 at 1.05, host time 1/30 + 0.05
  // Frame 3 is due when host time reaches 3/30.
  EXPECT_NEAR(realTime.NextDue(1.05), 1.05 + (3 / 30.0 - (1 / 30.0 + 0.05)), 1e-9);
  Play(everyFrame, {0, 1.0});
  EXPECT_NEAR(everyFrame.NextDue(1.5), 1.5 + 1 / 30.0, 1e-12);
}

TEST(LiveLayout, ThePictureFillsTheViewOfAWindowShapedForIt) {
  const struct {
    int outputWidth, outputHeight;
    fxhost::PixelSize room, window;
  } cases[] = {
      {960, 540, {1920, 1032}, {1680, 720}},  // a desktop: the picture at 720 lines
      {320, 180, {1280, 672}, {1280, 495}},   // a 1280x720 screen: the panel's 400 and 880x495
      {1080, 1920, {1920, 1032}, {805, 720}}, // portrait
      {960, 540, {1366, 560}, {1366, 543}},   // a small laptop: as wide as it goes
  };
  for (const auto& c : cases) {
    const fxhost::PixelSize window = fxhost::WindowSize(c.outputWidth, c.outputHeight, c.room);
    EXPECT_EQ(window.width, c.window.width) << c.outputWidth << "x" << c.outputHeight;
    EXPECT_EQ(window.height, c.window.height) << c.outputWidth << "x" << c.outputHeight;
    const fxhost::ViewLayout layout = fxhost::LayOut(window.width, window.height, c.outputWidth, c.outputHeight);
    EXPECT_EQ(layout.panel.width, fxhost::kPanelWidth);
    // Whole, aspect kept, and no more than a rounding pixel of bars.
    EXPECT_LE(layout.view.width - layout.picture.width, 1);
    EXPECT_LE(layout.view.height - layout.picture.height, 1);
  }
}

TEST(LiveLayout, AResizedWindowFitsThePictureWholeAndCentred) {
  const struct {
    int width, height, outputWidth, outputHeight;
    fxhost::PixelRect picture;
  } cases[] = {
      {1280, 720, 960, 540, {0, 112, 880, 495}},   // bars above and below, split evenly
      {1800, 720, 960, 540, {60, 0, 1280, 720}},   // wider: bars left and right
      {600, 400, 960, 540, {0, 115, 300, 169}},    // narrow: the panel takes half
      {1280, 495, 320, 180, {0, 0, 880, 495}},
  };
  for (const auto& c : cases) {
    const fxhost::PixelRect p = fxhost::LayOut(c.width, c.height, c.outputWidth, c.outputHeight).picture;
    EXPECT_EQ(p.x, c.picture.x) << c.width << "x" << c.height;
    EXPECT_EQ(p.y, c.picture.y) << c.width << "x" << c.height;
    EXPECT_EQ(p.width, c.picture.width) << c.width << "x" << c.height;
    EXPECT_EQ(p.height, c.picture.height) << c.width << "x" << c.height;
  }
}

}  // namespace
