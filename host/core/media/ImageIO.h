#pragma once
// PNG files in and out. Files hold straight alpha, top row first; Image holds
// premultiplied alpha, bottom row first.

#include <string>

#include "host/core/media/Image.h"

namespace fxhost {

void WritePng(const std::string& path, const Image& image);  // throws HostError
Image ReadPng(const std::string& path);                       // throws HostError

// The same conversions for pixels in memory, as PNG files and ffmpeg's rgba hold them:
// `width` x `height` straight-alpha RGBA, top row first.
Image FromStraightRows(const std::uint8_t* rows, int width, int height);
std::vector<std::uint8_t> ToStraightRows(const Image& image);

}  // namespace fxhost
