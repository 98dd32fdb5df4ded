/*
 * Shrinks pictures by box averaging: ResizeToCover cuts out the centred part that has the target's
 * shape and hands it to BoxDownscale, which averages whole source pixels.
 */
#include "host/core/media/ImageResize.h"

#include <algorithm>
#include <cmath>

namespace fxhost {

Image BoxDownscale(const Image& source, int width, int height) {
  Image out(width, height);
  for (int y = 0; y < height; ++y) {
    // Integer edges let neighbouring boxes meet without gap or overlap: 10 rows into 4 give 0-2,
    // 2-5, 5-7 and 7-10, ends excluded. The max keeps at least one row in each box, so count is
    // never 0.
    const int y0 = y * source.height / height;
    const int y1 = std::max(y0 + 1, (y + 1) * source.height / height);
    for (int x = 0; x < width; ++x) {
      const int x0 = x * source.width / width;
      const int x1 = std::max(x0 + 1, (x + 1) * source.width / width);
      unsigned sum[4] = {};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 4; ++c) sum[c] += source.Pixel(sx, sy)[c];
      const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
      for (int c = 0; c < 4; ++c) out.Pixel(x, y)[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
    }
  }
  return out;
}

Image ResizeToCover(const Image& source, Size target) {
  if (source.width <= 0 || source.height <= 0) return Image(target.width, target.height);
  // Source pixels per target pixel; the smaller ratio keeps the cut inside the source. 1920 x 1080
  // to 100 x 100 gives min(19.2, 10.8), so 1080 x 1080 is cut from column 420 on.
  const double scale = std::min(static_cast<double>(source.width) / target.width,
                                static_cast<double>(source.height) / target.height);
  const int width = std::clamp(static_cast<int>(std::lround(target.width * scale)), 1, source.width);
  const int height = std::clamp(static_cast<int>(std::lround(target.height * scale)), 1, source.height);
  Image cut(width, height);
  const int left = (source.width - width) / 2, bottom = (source.height - height) / 2;
  for (int y = 0; y < height; ++y) std::copy_n(source.Pixel(left, bottom + y), width * 4, cut.Pixel(0, y));
  return BoxDownscale(cut, target.width, target.height);
}

}  // namespace fxhost
