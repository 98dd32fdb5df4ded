#pragma once
// Text under the gallery's frames: DejaVu Sans, compiled into fxhost, rasterised by
// stb_truetype at one size. Latin-1 characters are drawn; others show as '?'.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/core/media/Image.h"

namespace fxhost {

class CaptionFont {
 public:
  explicit CaptionFont(int pixelHeight);

  int LineHeight() const { return lineHeight_; }
  int Width(const std::string& utf8) const;
  // `text` broken at blanks into lines of at most `width` pixels (a longer word
  // stands alone on its line).
  std::vector<std::string> Wrap(const std::string& text, int width) const;
  // Writes `text` in grey `level` onto the opaque `image`, its line's top `top`
  // rows below the image's top edge and its left end at `left`.
  void Draw(Image& image, int left, int top, const std::string& text, std::uint8_t level) const;

 private:
  struct Glyph {
    int x0, y0, x1, y1;  // in the atlas
    float offsetX, offsetY, advance;
  };
  static constexpr int kAtlasSize = 512;
  int lineHeight_, ascent_;
  std::vector<std::uint8_t> atlas_;  // coverage, kAtlasSize squared
  std::array<Glyph, 224> glyphs_;    // U+0020 to U+00FF
};

}  // namespace fxhost
