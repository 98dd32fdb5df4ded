#pragma once
// FF_GET_THUMBNAIL as a host asks it: the size with no buffer, then the pixels into a
// buffer of that size, whose size the host declares in the same width and height.
// The plug-in's pixels are RGBA8, rows top-down (the top row first), as pictures for a
// user interface are kept.

#include <optional>

#include "host/core/media/Image.h"
#include "host/core/plugin/PluginLibrary.h"

namespace fxhost {

// The thumbnail, or none when the plug-in answers FF_FAIL to the size query. Throws
// HostError when it answers a size but then not the pixels.
std::optional<Image> ReadThumbnail(const PluginLibrary& library);

// The bytes the plug-in hands over for `picture`: straight RGBA8, top row first.
std::vector<std::uint8_t> ThumbnailBytes(const Image& picture);

}  // namespace fxhost
