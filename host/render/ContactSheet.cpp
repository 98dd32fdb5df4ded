/*
 * Lays frames out in a grid, shrinking them when they are too wide together. MakeContactSheet
 * takes the thumbnail size from the first frame, fills the sheet with the gap colour and copies
 * each frame over it, through BoxDownscale if the width changes. The work is in whole pixels, so a
 * sheet can end up slightly narrower than the limit.
 */
#include "host/render/ContactSheet.h"

#include <algorithm>

namespace fxhost {

constexpr int kGap = 4;

// Averages the source pixels under each destination pixel (premultiplied, so the
// plain average is the right one).
Image BoxDownscale(const Image& source, int width, int height) {
  Image out(width, height);
  for (int y = 0; y < height; ++y) {
    // Each band ends where the next begins, so no source row is skipped or counted twice: 10 rows
    // into 4 give 0-1, 2-4, 5-6 and 7-9. The max keeps at least one row in a band, so count is
    // never zero.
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
      // Adding half the count rounds to nearest: a sum of 7 over 4 pixels gives 2, not 1.
      for (int c = 0; c < 4; ++c) out.Pixel(x, y)[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
    }
  }
  return out;
}

Image MakeContactSheet(const std::vector<Image>& frames, int columns, int maxWidth) {
  if (frames.empty()) return {};
  const Image& first = frames.front();
  const int count = static_cast<int>(frames.size());
  const int cols = std::min(columns, count);
  const int rows = (count + cols - 1) / cols;
  // Six columns in 2048 pixels leave 2048 - 20 for the frames, 338 each; a 640x360 frame becomes
  // 338x190. The upper clamp keeps small frames from being enlarged.
  const int thumbWidth = cols == 1 ? first.width : std::clamp((maxWidth - (cols - 1) * kGap) / cols, 1, first.width);
  const int thumbHeight = std::max(1, first.height * thumbWidth / first.width);
  Image sheet(cols * thumbWidth + (cols - 1) * kGap, rows * thumbHeight + (rows - 1) * kGap);
  for (std::size_t at = 0; at < sheet.rgba.size(); at += 4) {
    std::fill_n(&sheet.rgba[at], 3, kSheetGapLevel);
    sheet.rgba[at + 3] = 255;
  }
  for (int i = 0; i < count; ++i) {
    const Image& frame = frames[static_cast<std::size_t>(i)];
    const Image thumb = thumbWidth == frame.width ? frame : BoxDownscale(frame, thumbWidth, thumbHeight);
    // With two rows of 190 the sheet is 384 high: the first row starts at buffer row 194, the
    // second at 0.
    const int left = (i % cols) * (thumbWidth + kGap);
    // Rows are bottom-up, so the first grid row sits at the top of the buffer.
    const int bottom = sheet.height - (i / cols + 1) * thumbHeight - (i / cols) * kGap;
    for (int y = 0; y < thumbHeight; ++y)
      std::copy_n(thumb.Pixel(0, y), thumbWidth * 4, sheet.Pixel(left, bottom + y));
  }
  return sheet;
}

}  // namespace fxhost
