/*
 * Reads a logo file whole into memory, checks it, decodes it and multiplies its colours by alpha
 * in place. LoadLogo drives the steps from cheap to costly: file type and size, then the
 * dimensions in the PNG header, then the full decode. A step that fails puts its reason in `why`
 * and ends the load, while a stop ends it with no reason given.
 */
#include "LogoFile.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include "stb_image.h"

namespace title_card {
namespace {

namespace fs = std::filesystem;

std::atomic<std::uint64_t> decodesBegun{0};

// Paths arrive as UTF-8; on Windows the wide-character path keeps every name, and
// bytes that are not UTF-8 cannot become one (the conversion throws).
std::optional<fs::path> PathOf(const std::string& utf8Path, std::string& why) {
  try {
    return fs::path(std::u8string(utf8Path.begin(), utf8Path.end()));
  } catch (const std::exception&) {
    why = "the path is not UTF-8";
    return std::nullopt;
  }
}

std::optional<std::string> ReadSmallFile(const std::string& utf8Path, std::string& why) {
  std::error_code error;
  const std::optional<fs::path> name = PathOf(utf8Path, why);
  if (!name) return std::nullopt;
  const fs::path& path = *name;
  if (!fs::is_regular_file(path, error)) {
    why = "no such file";
    return std::nullopt;
  }
  const std::uintmax_t size = fs::file_size(path, error);
  // file_size returns the largest uintmax_t on failure, which would also pass for too large, so
  // `error` is tested first when choosing the reason.
  if (error || size > kMaxLogoFileBytes) {
    why = error ? "cannot read its size" : "the file is larger than " + std::to_string(kMaxLogoFileBytes >> 20) + " MB";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  // The iterators read the stream's buffer directly and leave its state flags alone, so this
  // catches a file that could not be opened.
  if (!in.good() && !in.eof()) {
    why = "cannot read the file";
    return std::nullopt;
  }
  return bytes;
}

// Row by row, so that a stop waits for one row at most.
bool Premultiply(std::uint8_t* rgba, int width, int height, const std::stop_token& stop) {
  const std::size_t rowBytes = std::size_t{4} * static_cast<std::size_t>(width);
  for (int y = 0; y < height; ++y) {
    if (stop.stop_requested()) return false;
    std::uint8_t* row = rgba + rowBytes * static_cast<std::size_t>(y);
    // Adding 127 rounds to the nearest value: colour 100 at alpha 129 gives 13027 / 255 = 51,
    // where plain division would give 50. Alpha 255 leaves the colour unchanged.
    for (std::size_t i = 0; i < rowBytes; i += 4)
      for (std::size_t c = 0; c < 3; ++c) row[i + c] = static_cast<std::uint8_t>((row[i + c] * row[i + 3] + 127) / 255);
  }
  return true;
}

}  // namespace

// Defined here because STB_IMAGE_STATIC keeps stb_image's functions private to this source file.
void LogoPicture::FreePixels::operator()(std::uint8_t* pixels) const { stbi_image_free(pixels); }

std::optional<LogoPicture> LoadLogo(const std::string& utf8Path, std::string& why, std::stop_token stop) {
  const std::optional<std::string> bytes = ReadSmallFile(utf8Path, why);
  if (!bytes || stop.stop_requested()) return std::nullopt;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes->data());
  const int length = static_cast<int>(bytes->size());
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
    why = "not a PNG picture";
    return std::nullopt;
  }
  if (width > kMaxLogoSide || height > kMaxLogoSide) {
    why = "the picture is " + std::to_string(width) + " x " + std::to_string(height) + ", more than " +
          std::to_string(kMaxLogoSide) + " on a side";
    return std::nullopt;
  }
  // Counted before the decode, so broken pictures count too, but files refused earlier do not.
  ++decodesBegun;
  stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (!pixels) {
    why = std::string("the picture is broken (") + stbi_failure_reason() + ")";
    return std::nullopt;
  }
  // The picture owns the pixels from here, so a stop during Premultiply still frees them.
  LogoPicture logo{width, height, std::unique_ptr<std::uint8_t[], LogoPicture::FreePixels>(pixels)};
  if (!Premultiply(logo.rgba.get(), logo.width, logo.height, stop)) return std::nullopt;
  return logo;
}

std::uint64_t LogoDecodesBegun() { return decodesBegun.load(); }

}  // namespace title_card
