/*
 * Builds a grid in which the first frame sets one thumbnail size for all, and each thumbnail is
 * copied over a sheet already filled with the gap grey.
 */
#include "host/render/ContactSheet.h"

#include <algorithm>

namespace fxhost {

constexpr int kGap = 4;

Image MakeContactSheet(const std::vector<Image>& frames, int columns, int maxWidth) {
  if (frames.empty()) return {};
  const Image& first = frames.front();
  const int count = static_cast<int>(frames.size());
  const int cols = std::min(columns, count);
  const int rows = (count + cols - 1) / cols;
  // Rounding down keeps a row within maxWidth: six frames 640 wide at 2048 get (2048 - 5 * 4) / 6
  // = 338 pixels each.
  const int thumbWidth = cols == 1 ? first.width : std::clamp((maxWidth - (cols - 1) * kGap) / cols, 1, first.width);
  const int thumbHeight = std::max(1, first.height * thumbWidth / first.width);
  Image sheet(cols * thumbWidth + (cols - 1) * kGap, rows * thumbHeight + (rows - 1) * kGap);
  // The grey goes everywhere first, so cells left empty in the last row show it too.
  for (std::size_t at = 0; at < sheet.rgba.size(); at += 4) {
    std::fill_n(&sheet.rgba[at], 3, kSheetGapLevel);
    sheet.rgba[at + 3] = 255;
  }
  for (int i = 0; i < count; ++i) {
    const Image& frame = frames[static_cast<std::size_t>(i)];
    const Image thumb = thumbWidth == frame.width ? frame : BoxDownscale(frame, thumbWidth, thumbHeight);
    const int left = (i % cols) * (thumbWidth + kGap);
    // Rows are bottom-up, so the first grid row sits at the top of the buffer.
    const int bottom = sheet.height - (i / cols + 1) * thumbHeight - (i / cols) * kGap;
    // Thumbnail and sheet share the bottom-up row order, so rows are copied without a flip.
    for (int y = 0; y < thumbHeight; ++y)
      std::copy_n(thumb.Pixel(0, y), thumbWidth * 4, sheet.Pixel(left, bottom + y));
  }
  return sheet;
}

}  // namespace fxhost
