#include "host/live/ViewLayout.h"

#include <algorithm>
#include <cmath>

namespace fxhost {

ViewLayout LayOut(int width, int height, int outputWidth, int outputHeight) {
  ViewLayout layout;
  const int panelWidth = std::min(kPanelWidth, width / 2);
  layout.panel = {width - panelWidth, 0, panelWidth, height};
  layout.view = {0, 0, width - panelWidth, height};
  const double scale = std::min(static_cast<double>(layout.view.width) / std::max(outputWidth, 1),
                                static_cast<double>(layout.view.height) / std::max(outputHeight, 1));
  const int w = std::max(1, static_cast<int>(std::lround(outputWidth * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(outputHeight * scale)));
  layout.picture = {(layout.view.width - w) / 2, (layout.view.height - h) / 2, w, h};
  return layout;
}

}  // namespace fxhost
