#include "TextAtlas.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>

#define STB_TRUETYPE_IMPLEMENTATION
#include "stb_truetype.h"

namespace title_card_font {
extern const unsigned char dejavu_sans[];
extern const std::size_t dejavu_sans_size;
}  // namespace title_card_font

namespace title_card {
namespace {

constexpr int kPad = 2;  // blank texels around each line, so filtering never reads a neighbour
constexpr char32_t kReplacement = 0xFFFD;

// The font is read once per process and only read after that. Nothing to destroy
// at exit: a worker let go may still be laying out a line while the library's
// static objects go.
const stbtt_fontinfo* Font() {
  static const std::optional<stbtt_fontinfo> font = []() -> std::optional<stbtt_fontinfo> {
    stbtt_fontinfo info{};
    const unsigned char* data = title_card_font::dejavu_sans;
    if (!stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) return std::nullopt;
    return info;
  }();
  static_assert(std::is_trivially_destructible_v<std::optional<stbtt_fontinfo>>);
  return font ? &*font : nullptr;
}

// Decodes one UTF-8 character at `text[at]` and moves `at` past it; anything that
// is not a well-formed, shortest, non-surrogate sequence is one U+FFFD per byte.
char32_t NextCodepoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(at);
  const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 1 || length == 0 || at + length > text.size()) {
    ++at;
    return length == 1 ? lead : kReplacement;
  }
  char32_t code = lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) {
      ++at;
      return kReplacement;
    }
    code = (code << 6) | (byte(at + k) & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    ++at;
    return kReplacement;
  }
  at += static_cast<std::size_t>(length);
  return code;
}

// Draws one line into its row; answers its width in texels, padding included.
float DrawLine(const stbtt_fontinfo& font, std::string_view line, std::uint8_t* row, std::vector<std::uint8_t>& glyph) {
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
  const float scale = static_cast<float>(kRowHeight - 2 * kPad) / static_cast<float>(ascent - descent);
  const int baseline = kPad + static_cast<int>(std::lround(ascent * scale));  // texels below the row's top
  float pen = kPad;
  int previous = 0;
  for (std::size_t at = 0; at < line.size();) {
    const char32_t code = NextCodepoint(line, at);
    if (code < 0x20 || code == 0x7F) continue;  // control characters take no room
    const int index = stbtt_FindGlyphIndex(&font, static_cast<int>(code));
    if (previous) pen += scale * static_cast<float>(stbtt_GetGlyphKernAdvance(&font, previous, index));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font, index, &advance, &bearing);
    if (pen + scale * static_cast<float>(advance) > kAtlasWidth - kPad) break;  // the row is full
    const float shift = pen - std::floor(pen);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(&font, index, scale, scale, shift, 0.0f, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    if (w > 0 && h > 0) {
      glyph.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
      stbtt_MakeGlyphBitmapSubpixel(&font, glyph.data(), w, h, w, scale, scale, shift, 0.0f, index);
      for (int gy = 0; gy < h; ++gy) {
        const int fromTop = baseline + y0 + gy;
        if (fromTop < 0 || fromTop >= kRowHeight) continue;
        std::uint8_t* out = row + static_cast<std::size_t>(kRowHeight - 1 - fromTop) * kAtlasWidth;
        for (int gx = 0; gx < w; ++gx) {
          const int x = static_cast<int>(pen) + x0 + gx;
          if (x < 0 || x >= kAtlasWidth) continue;
          out[x] = std::max(out[x], glyph[static_cast<std::size_t>(gy) * w + gx]);  // glyphs may overlap
        }
      }
    }
    pen += scale * static_cast<float>(advance);
    previous = index;
  }
  return std::ceil(pen) + kPad;
}

}  // namespace

void LayOutText(std::string_view text, TextAtlas& atlas) {
  atlas.coverage.assign(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight, 0);
  atlas.rows = {};
  atlas.lines = 0;
  const stbtt_fontinfo* font = Font();
  if (!font) return;
  std::vector<std::uint8_t> glyph;
  while (!text.empty() && atlas.lines < kMaxLines) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    text.remove_prefix(std::min(end + 1, text.size()));
    const int k = atlas.lines++;
    std::uint8_t* row = atlas.coverage.data() + static_cast<std::size_t>(k) * kRowHeight * kAtlasWidth;
    const float width = line.empty() ? 0.0f : DrawLine(*font, line, row, glyph);
    atlas.rows[static_cast<std::size_t>(k)] = {width / kAtlasWidth, static_cast<float>((k + 1) * kRowHeight) / kAtlasHeight,
                                               static_cast<float>(k * kRowHeight) / kAtlasHeight, width / kRowHeight};
  }
}

}  // namespace title_card
