#pragma once
// What shows through transparent pixels in outputs without alpha (.mp4, .webm, .gif,
// the contact sheet): viewers show transparency as white, where a light effect vanishes.

#include <string>

#include "host/core/media/Image.h"

namespace fxhost {

enum class Background { Black, White, Checker };

Background ParseBackground(const std::string& text);  // black, white or checker; throws HostError

// `picture` (premultiplied) composited over `background`: every pixel opaque.
Image OverBackground(const Image& picture, Background background);

}  // namespace fxhost
