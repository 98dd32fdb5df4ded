#pragma once
// The brand kit's logo from a PNG file: decoded, premultiplied, top row first.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace title_card {

constexpr int kMaxLogoSide = 4096;
// No PNG of an acceptable size needs more; a larger file is not read at all.
constexpr std::uintmax_t kMaxLogoFileBytes = std::uintmax_t{96} << 20;

struct LogoPicture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // premultiplied, the picture's top row first
};

// The logo in the file at `utf8Path`; nothing, with the reason in `why`, when the
// path names no readable file, the file is not a PNG or is broken, or the picture
// is larger than kMaxLogoSide on a side (told from its header, before decoding).
std::optional<LogoPicture> LoadLogo(const std::string& utf8Path, std::string& why);

}  // namespace title_card
