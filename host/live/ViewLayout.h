#pragma once
// Where things go in the live window: the control panel along the right edge, the
// effect's output fitted (whole, aspect kept, centred) into the rest; and the window's
// size, chosen so that the rest has the output's shape.

namespace fxhost {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;  // GL window coordinates: y up from the bottom
};

struct PixelSize {
  int width = 0, height = 0;
};

inline constexpr int kPanelWidth = 400;
inline constexpr int kWindowHeight = 720;  // the height the window opens at, room allowing

struct ViewLayout {
  PixelRect panel, view, picture;
};

// For a window of `width` x `height` pixels and an output of `outputWidth` x
// `outputHeight`: the panel is kPanelWidth wide (half the window at most), the view the
// rest; the picture is scaled by min(view width / output width, view height / output
// height), rounded to whole pixels, and centred with the spare pixels' halves rounded
// down on the left and at the bottom.
ViewLayout LayOut(int width, int height, int outputWidth, int outputHeight);

// The window for an output of that size on a screen area of `room`: kWindowHeight high
// and as wide as the panel and the picture at that height need; smaller, keeping the
// view's shape, where the room holds less. The picture then fills the view.
PixelSize WindowSize(int outputWidth, int outputHeight, PixelSize room);

}  // namespace fxhost
