#include "host/core/media/ImageResize.h"

#include <algorithm>
#include <cmath>

namespace fxhost {
namespace {

// Source pixels [first, last) under target pixel i when `scale` source pixels make
// one target pixel and the target starts `offset` source pixels in; at least one.
std::pair<int, int> Span(int i, double scale, double offset, int sourceLength) {
  int first = static_cast<int>(std::floor(offset + i * scale));
  int last = static_cast<int>(std::ceil(offset + (i + 1) * scale));
  first = std::clamp(first, 0, sourceLength - 1);
  last = std::clamp(last, first + 1, sourceLength);
  return {first, last};
}

}  // namespace

Image ResizeToCover(const Image& source, Size target) {
  Image result(target.width, target.height);
  if (source.width <= 0 || source.height <= 0) return result;
  const double scale = std::min(static_cast<double>(source.width) / target.width,
                                static_cast<double>(source.height) / target.height);
  const double offsetX = (source.width - target.width * scale) / 2;
  const double offsetY = (source.height - target.height * scale) / 2;
  for (int y = 0; y < target.height; ++y) {
    const auto [y0, y1] = Span(y, scale, offsetY, source.height);
    for (int x = 0; x < target.width; ++x) {
      const auto [x0, x1] = Span(x, scale, offsetX, source.width);
      unsigned sum[4] = {};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 4; ++c) sum[c] += source.Pixel(sx, sy)[c];
      const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
      for (int c = 0; c < 4; ++c) result.Pixel(x, y)[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
    }
  }
  return result;
}

}  // namespace fxhost
