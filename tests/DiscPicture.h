#pragma once
// A keyed subject for the analysis and debris tests: a disc with a soft edge
// (about two pixels) on a transparent picture.

#include <algorithm>
#include <cmath>

#include "host/core/media/Image.h"

namespace fxtest {

// Radius 0.2 picture heights, centred at (cx, cy) in uv, coloured (200, 120, 60).
inline fxhost::Image Disc(int width, int height, double cx, double cy = 0.5) {
  fxhost::Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double dx = ((x + 0.5) / width - cx) * width / height, dy = (y + 0.5) / height - cy;
      const double inside = std::clamp((0.2 - std::sqrt(dx * dx + dy * dy)) * height / 2.0 + 0.5, 0.0, 1.0);
      const auto a = static_cast<std::uint8_t>(std::lround(inside * 255));
      std::uint8_t* p = image.Pixel(x, y);
      p[0] = static_cast<std::uint8_t>(a * 200 / 255);
      p[1] = static_cast<std::uint8_t>(a * 120 / 255);
      p[2] = static_cast<std::uint8_t>(a * 60 / 255);
      p[3] = a;
    }
  return image;
}

}  // namespace fxtest
