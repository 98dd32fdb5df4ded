#pragma once
// Where things go in the live window: the control panel along the right edge, the
// effect's output fitted (whole, aspect kept, centred) into the rest.

namespace fxhost {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;  // GL window coordinates: y up from the bottom
};

inline constexpr int kPanelWidth = 400;

struct ViewLayout {
  PixelRect panel, view, picture;
};

// For a window of `width` x `height` pixels and an output of `outputWidth` x
// `outputHeight`: the picture is scaled by min(view width / output width, view height /
// output height), rounded to whole pixels, and centred with the spare pixels' halves
// rounded down on the left and at the bottom.
ViewLayout LayOut(int width, int height, int outputWidth, int outputHeight);

}  // namespace fxhost
