/*
 * Lays a picture with premultiplied alpha over a plain or checkered backdrop and returns an opaque
 * copy. Black and white are checkers with two equal levels, so one path serves all backgrounds.
 */
#include "host/core/media/Background.h"

#include <algorithm>

#include "host/core/base/HostError.h"

namespace fxhost {
namespace {

// With squares of 16, pixel (16,0) is dark and (16,16) is light again.
std::uint8_t BackgroundLevel(const BackgroundPattern& pattern, int x, int y) {
  return ((x / pattern.square + y / pattern.square) % 2) ? pattern.dark : pattern.light;
}

}  // namespace

BackgroundPattern PatternOf(Background background) {
  switch (background) {
    case Background::Black: return {0, 0, 16};
    case Background::White: return {255, 255, 16};
    case Background::Checker: break;
  }
  return {204, 153, 16};
}

Background ParseBackground(const std::string& text) {
  if (text == "black") return Background::Black;
  if (text == "white") return Background::White;
  if (text == "checker") return Background::Checker;
  throw HostError("--background must be black, white or checker, not \"" + text + "\"");
}

Image OverBackground(const Image& picture, Background background) {
  const BackgroundPattern pattern = PatternOf(background);
  Image out(picture.width, picture.height);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t* p = picture.Pixel(x, y);
      std::uint8_t* o = out.Pixel(x, y);
      // Adding 127 rounds to nearest: colour 100 with alpha 128 over 204 gives 204 * 127 = 25908,
      // then 102, so 202. The cap at 255 catches colours larger than their alpha allows.
      const unsigned behind = BackgroundLevel(pattern, x, y) * (255u - p[3]);
      for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(std::min(255u, p[c] + (behind + 127) / 255));
      o[3] = 255;
    }
  return out;
}

}  // namespace fxhost
