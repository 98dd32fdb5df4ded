#pragma once
// The brand kit's text lines as one coverage picture: each line of the text in a
// row of its own, rasterised from the embedded DejaVu Sans, with the numbers the
// shader's brandRow needs to find it.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace title_card {

constexpr int kMaxLines = 16;       // brandRow holds 16
constexpr int kAtlasWidth = 2048;   // a line longer than this is cut
constexpr int kRowHeight = 64;      // one line, its ascenders and descenders
constexpr int kAtlasHeight = kMaxLines * kRowHeight;

struct TextAtlas {
  // kAtlasWidth x kAtlasHeight, 8-bit coverage; line k's row starts at texel row
  // k × kRowHeight, the first row of memory being texture v = 0.
  std::vector<std::uint8_t> coverage;
  // Per line: used width in u, v of the row's top, v of its bottom, width in line heights.
  std::array<std::array<float, 4>, kMaxLines> rows{};
  int lines = 0;
};

// Lays `text` out into `atlas`, one line per "\n" (a "\r" before it is dropped, a
// final newline ends the last line), at most kMaxLines. Bytes that are not UTF-8
// show as U+FFFD. `atlas` keeps its buffer from one text to the next.
void LayOutText(std::string_view text, TextAtlas& atlas);

}  // namespace title_card
