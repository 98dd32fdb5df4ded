/*
 * Stateless arithmetic that shares out the window's pixels: WindowSize picks a window for an
 * output, and LayOut divides the window there is into panel, view and picture.
 */
#include "host/live/ViewLayout.h"

#include <algorithm>
#include <cmath>

namespace fxhost {

ViewLayout LayOut(int width, int height, int outputWidth, int outputHeight) {
  ViewLayout layout;
  const int panelWidth = std::min(kPanelWidth, width / 2);
  layout.panel = {width - panelWidth, 0, panelWidth, height};
  layout.view = {0, 0, width - panelWidth, height};
  // The smaller ratio makes the whole output fit. A 1680x720 window leaves a 1280x720 view; a
  // 1000x1000 output is scaled by 0.72 to 720x720 and starts at x = 280.
  const double scale = std::min(static_cast<double>(layout.view.width) / std::max(outputWidth, 1),
                                static_cast<double>(layout.view.height) / std::max(outputHeight, 1));
  const int w = std::max(1, static_cast<int>(std::lround(outputWidth * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(outputHeight * scale)));
  layout.picture = {(layout.view.width - w) / 2, (layout.view.height - h) / 2, w, h};
  return layout;
}

PixelSize WindowSize(int outputWidth, int outputHeight, PixelSize room) {
  const double aspect = static_cast<double>(std::max(outputWidth, 1)) / std::max(outputHeight, 1);
  int height = std::min(kWindowHeight, room.height);
  int viewWidth = static_cast<int>(std::lround(height * aspect));
  // For 1920x1080 in a room 1360 wide, 400 + 1280 is too much, so the view becomes 960 wide and
  // the height 540.
  if (kPanelWidth + viewWidth > room.width) {
    viewWidth = std::max(1, room.width - kPanelWidth);
    height = std::max(1, static_cast<int>(std::lround(viewWidth / aspect)));
  }
  return {kPanelWidth + viewWidth, height};
}

}  // namespace fxhost
