#pragma once
// What shows through transparent pixels in outputs without alpha (.mp4, .webm, .gif,
// the contact sheet): viewers show transparency as white, where a light effect vanishes.

#include <cstdint>
#include <string>

#include "host/core/media/Image.h"

namespace fxhost {

enum class Background { Black, White, Checker };

// Squares of `square` pixels counted from the bottom-left corner, the first one
// `light`, alternating with `dark`
// (black and white are both levels alike).
struct BackgroundPattern {
  std::uint8_t light, dark;
  int square;
};
BackgroundPattern PatternOf(Background background);

Background ParseBackground(const std::string& text);  // black, white or checker; throws HostError

// `picture` (premultiplied) composited over `background`: every pixel opaque.
Image OverBackground(const Image& picture, Background background);

}  // namespace fxhost
