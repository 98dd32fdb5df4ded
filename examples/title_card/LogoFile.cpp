#include "LogoFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include "stb_image.h"

namespace title_card {
namespace {

namespace fs = std::filesystem;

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
  if (error || size > kMaxLogoFileBytes) {
    why = error ? "cannot read its size" : "the file is larger than " + std::to_string(kMaxLogoFileBytes >> 20) + " MB";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  if (!in.good() && !in.eof()) {
    why = "cannot read the file";
    return std::nullopt;
  }
  return bytes;
}

void Premultiply(std::vector<std::uint8_t>& rgba) {
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
    for (std::size_t c = 0; c < 3; ++c) rgba[i + c] = static_cast<std::uint8_t>((rgba[i + c] * rgba[i + 3] + 127) / 255);
}

}  // namespace

std::optional<LogoPicture> LoadLogo(const std::string& utf8Path, std::string& why) {
  const std::optional<std::string> bytes = ReadSmallFile(utf8Path, why);
  if (!bytes) return std::nullopt;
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
  stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (!pixels) {
    why = std::string("the picture is broken (") + stbi_failure_reason() + ")";
    return std::nullopt;
  }
  LogoPicture logo{width, height, std::vector<std::uint8_t>(pixels, pixels + std::size_t{4} * width * height)};
  stbi_image_free(pixels);
  Premultiply(logo.rgba);
  return logo;
}

}  // namespace title_card
