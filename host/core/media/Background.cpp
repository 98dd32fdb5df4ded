#include "host/core/media/Background.h"

#include <algorithm>

#include "host/core/base/HostError.h"

namespace fxhost {
namespace {

constexpr int kCheckerSquare = 16;
constexpr std::uint8_t kCheckerLight = 204, kCheckerDark = 153;

std::uint8_t BackgroundLevel(Background background, int x, int y) {
  switch (background) {
    case Background::Black: return 0;
    case Background::White: return 255;
    case Background::Checker: break;
  }
  return ((x / kCheckerSquare + y / kCheckerSquare) % 2) ? kCheckerDark : kCheckerLight;
}

}  // namespace

Background ParseBackground(const std::string& text) {
  if (text == "black") return Background::Black;
  if (text == "white") return Background::White;
  if (text == "checker") return Background::Checker;
  throw HostError("--background must be black, white or checker, not \"" + text + "\"");
}

Image OverBackground(const Image& picture, Background background) {
  Image out(picture.width, picture.height);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t* p = picture.Pixel(x, y);
      std::uint8_t* o = out.Pixel(x, y);
      const unsigned behind = BackgroundLevel(background, x, y) * (255u - p[3]);
      for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(std::min(255u, p[c] + (behind + 127) / 255));
      o[3] = 255;
    }
  return out;
}

}  // namespace fxhost
