/*
 * Moves pictures between Image and PNG files, with stb doing the coding. Writing passes through
 * ToStraightRows and reading through FromStraightRows; both run on FlipRows, which turns the row
 * order round, and Scale, which rounds. The two IMPLEMENTATION macros compile stb's function
 * bodies here, so no other source file of the program may define them.
 */
#include "host/core/media/ImageIO.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <memory>

#include "host/core/base/HostError.h"

namespace fxhost {
namespace {

// Rounds to the nearest: 64 under alpha 128 becomes (64 * 255 + 64) / 128 = 128, and Scale(128,
// 128, 255) gives 64 again.
std::uint8_t Scale(unsigned value, unsigned numerator, unsigned denominator) {
  return static_cast<std::uint8_t>((value * numerator + denominator / 2) / denominator);
}

// Copies `from` into `to` with the rows in the other order, converting each pixel.
template <class Convert>
void FlipRows(const std::uint8_t* from, std::uint8_t* to, int width, int height, Convert convert) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* src = from + static_cast<std::size_t>(y) * rowBytes;
    std::uint8_t* dst = to + static_cast<std::size_t>(height - 1 - y) * rowBytes;
    for (int x = 0; x < width; ++x) convert(src + x * 4, dst + x * 4);
  }
}

}  // namespace

std::vector<std::uint8_t> ToStraightRows(const Image& image) {
  std::vector<std::uint8_t> straight(image.rgba.size());
  FlipRows(image.rgba.data(), straight.data(), image.width, image.height,
           [](const std::uint8_t* p, std::uint8_t* s) {
             const unsigned a = p[3];
             // A colour above its alpha is cut to it, since 200 under alpha 100 would give 510 and
             // wrap in a byte. Alpha 0 has no colour to recover and must not reach the division.
             for (int c = 0; c < 3; ++c) s[c] = a ? Scale(std::min<unsigned>(p[c], a), 255, a) : 0;
             s[3] = p[3];
           });
  return straight;
}

Image FromStraightRows(const std::uint8_t* rows, int width, int height) {
  Image image(width, height);
  FlipRows(rows, image.rgba.data(), width, height, [](const std::uint8_t* s, std::uint8_t* p) {
    for (int c = 0; c < 3; ++c) p[c] = Scale(s[c], s[3], 255);
    p[3] = s[3];
  });
  return image;
}

void WritePng(const std::string& path, const Image& image) {
  const std::vector<std::uint8_t> straight = ToStraightRows(image);
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, straight.data(), image.width * 4))
    throw HostError("cannot write " + path);
}

Image ReadPng(const std::string& path) {
  int width = 0, height = 0, channels = 0;
  // The 4 makes stb expand every file to RGBA, whatever channels it holds; the pointer frees the
  // pixels even if the conversion throws.
  std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
      stbi_load(path.c_str(), &width, &height, &channels, 4), &stbi_image_free);
  if (!pixels) throw HostError("cannot read " + path + ": " + stbi_failure_reason());
  return FromStraightRows(pixels.get(), width, height);
}

}  // namespace fxhost
