#include "host/gallery/GalleryLayout.h"

#include <algorithm>

#include "host/render/ContactSheet.h"

namespace fxhost {
namespace {

constexpr int kMargin = 4;  // around the caption lines
constexpr int kRowGap = 12;
constexpr std::uint8_t kBandLevel = 24, kTextLevel = 235;

Image Filled(int width, int height, std::uint8_t level) {
  Image image(width, height);
  for (std::size_t at = 0; at < image.rgba.size(); at += 4) {
    std::fill_n(&image.rgba[at], 3, level);
    image.rgba[at + 3] = 255;
  }
  return image;
}

// `part` into `into` with its top-left corner `top` rows below the top edge.
void Place(Image& into, const Image& part, int left, int top) {
  const int bottom = into.height - top - part.height;  // rows are bottom-up
  for (int y = 0; y < part.height; ++y) std::copy_n(part.Pixel(0, y), part.width * 4, into.Pixel(left, bottom + y));
}

}  // namespace

Image CaptionedFrame(const Image& frame, const std::vector<std::string>& lines, int bandLines,
                     const CaptionFont& font) {
  Image cell = Filled(frame.width, frame.height + 2 * kMargin + bandLines * font.LineHeight(), kBandLevel);
  Place(cell, frame, 0, 0);
  for (std::size_t k = 0; k < lines.size() && static_cast<int>(k) < bandLines; ++k)
    font.Draw(cell, kMargin, frame.height + kMargin + static_cast<int>(k) * font.LineHeight(), lines[k], kTextLevel);
  return cell;
}

Image ArrangeStrips(const std::vector<Image>& strips) {
  // The widest strip sets the row's width; the gap between strips may come on top,
  // so that two strips of three frames pair up beside a strip of six.
  int limit = 0;
  for (const Image& strip : strips) limit = std::max(limit, strip.width + kRowGap);
  std::vector<std::pair<int, int>> places;  // left and top of each strip
  int left = 0, top = 0, rowHeight = 0, width = 0;
  for (const Image& strip : strips) {
    if (left > 0 && left + strip.width > limit) {
      left = 0;
      top += rowHeight + kRowGap;
      rowHeight = 0;
    }
    places.emplace_back(left, top);
    width = std::max(width, left + strip.width);
    left += strip.width + kRowGap;
    rowHeight = std::max(rowHeight, strip.height);
  }
  Image sheet = Filled(width, top + rowHeight, kSheetGapLevel);
  for (std::size_t k = 0; k < strips.size(); ++k) Place(sheet, strips[k], places[k].first, places[k].second);
  return sheet;
}

}  // namespace fxhost
