/*
 * Turns a plug-in's two answers to one request struct into an Image, refusing sizes that are zero,
 * too large or different the second time, and converts an Image back to such bytes.
 */
#include "host/core/plugin/ThumbnailQuery.h"

#include "host/core/base/HostError.h"
#include "host/core/media/ImageIO.h"

namespace fxhost {
namespace {

// Larger than any thumbnail a host would show; a size beyond it is not one.
constexpr FFUInt32 kLargestSide = 4096;

}  // namespace

std::optional<Image> ReadThumbnail(const PluginLibrary& library) {
  GetThumbnailStruct request{0, 0, nullptr};
  if (library.CallPointer(FF_GET_THUMBNAIL, &request).UIntValue != FF_SUCCESS) return std::nullopt;
  if (request.width == 0 || request.height == 0 || request.width > kLargestSide || request.height > kLargestSide)
    throw HostError("GET_THUMBNAIL answered a size of " + std::to_string(request.width) + "x" +
                    std::to_string(request.height));
  // The plug-in can write to `request` again, so the size the buffer was made for is kept apart
  // for the comparison below.
  const FFUInt32 width = request.width, height = request.height;
  // Widened to size_t before multiplying; the largest size let through, 4096x4096, takes 67108864
  // bytes.
  std::vector<std::uint8_t> pixels(std::size_t{width} * height * 4);
  request.rgbaPixelBuffer = pixels.data();
  if (library.CallPointer(FF_GET_THUMBNAIL, &request).UIntValue != FF_SUCCESS)
    throw HostError("GET_THUMBNAIL answered the size but failed to give the pixels");
  if (request.width != width || request.height != height)
    throw HostError("GET_THUMBNAIL changed its size between the two calls");
  return FromStraightRows(pixels.data(), static_cast<int>(width), static_cast<int>(height));
}

std::vector<std::uint8_t> ThumbnailBytes(const Image& picture) { return ToStraightRows(picture); }

}  // namespace fxhost
