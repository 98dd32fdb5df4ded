#pragma once
// The brand kit's logo from a PNG file: decoded, premultiplied, top row first.

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

namespace title_card {

constexpr int kMaxLogoSide = 4096;
// No PNG of an acceptable size needs more; a larger file is not read at all.
constexpr std::uintmax_t kMaxLogoFileBytes = std::uintmax_t{96} << 20;

struct LogoPicture {
  struct FreePixels {
    void operator()(std::uint8_t* pixels) const;
  };
  int width = 0, height = 0;
  // width x height RGBA, premultiplied, the picture's top row first: the decoder's
  // own buffer, premultiplied where it lies.
  std::unique_ptr<std::uint8_t[], FreePixels> rgba;
};

// The logo in the file at `utf8Path`; nothing, with the reason in `why`, when the
// path names no readable file, the file is not a PNG or is broken, or the picture
// is larger than kMaxLogoSide on a side (told from its header, before decoding).
// A stop requested through `stop` ends the work at the next step (the decoding
// itself runs to its end) and answers nothing.
std::optional<LogoPicture> LoadLogo(const std::string& utf8Path, std::string& why, std::stop_token stop = {});

// How many pictures LoadLogo has begun to decode in this process.
std::uint64_t LogoDecodesBegun();

}  // namespace title_card
