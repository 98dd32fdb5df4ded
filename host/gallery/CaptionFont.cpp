/*
 * Draws small captions into images on the CPU. The constructor bakes one size of the font into a
 * coverage atlas and keeps each glyph's box, offsets and advance. Width, Wrap and Draw all step
 * through the same glyph advances, so text that was wrapped to a width is drawn at that width.
 * Codepoints stands between the text and the glyph table and yields only codes the table holds.
 */
#include "host/gallery/CaptionFont.h"

#include <algorithm>
#include <cmath>

#include "host/core/base/HostError.h"

// Static: the live window's Dear ImGui calls the stb_truetype of Debian's libstb,
// and functions of ours by the same names, another version of that code, would
// take those calls in an executable that exports its symbols.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include "stb_truetype.h"

namespace caption_font {
extern const unsigned char dejavu_sans[];
extern const std::size_t dejavu_sans_size;
}  // namespace caption_font

namespace fxhost {
namespace {

// The first baked character: a glyph's index is its code minus this, so 'A' (0x41) is glyph 33.
constexpr int kFirst = 0x20;

// Latin-1 codepoints of UTF-8 text, each other character as '?'.
std::vector<int> Codepoints(const std::string& utf8) {
  std::vector<int> out;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    // The lead byte gives the length of the whole character, so one outside Latin-1 becomes a
    // single '?' rather than one per byte.
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
    int code = '?';
    if (length == 1) code = lead;
    else if (length == 2 && at + 1 < utf8.size()) code = ((lead & 0x1F) << 6) | (utf8[at + 1] & 0x3F);
    // Keeps codes within 0x20 to 0xFF, so that code - kFirst is a valid index from 0 to 223;
    // control characters turn into '?' here.
    out.push_back(code >= kFirst && code <= 0xFF ? code : '?');
    at += length;
  }
  return out;
}

}  // namespace

CaptionFont::CaptionFont(int pixelHeight) : atlas_(std::size_t{kAtlasSize} * kAtlasSize) {
  const unsigned char* data = caption_font::dejavu_sans;
  stbtt_bakedchar baked[224];
  // A result of zero or less means that not all 224 glyphs found room in the atlas.
  if (stbtt_BakeFontBitmap(data, 0, static_cast<float>(pixelHeight), atlas_.data(), kAtlasSize, kAtlasSize, kFirst,
                           224, baked) <= 0)
    throw HostError("the caption font does not fit its atlas at " + std::to_string(pixelHeight) + " pixels");
  for (int k = 0; k < 224; ++k)
    glyphs_[static_cast<std::size_t>(k)] = {baked[k].x0, baked[k].y0, baked[k].x1, baked[k].y1,
                                            baked[k].xoff, baked[k].yoff, baked[k].xadvance};
  stbtt_fontinfo info;
  stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // The font's metrics are in its own units and need this scale to become pixels. The descent is
  // negative, so subtracting it below adds to the line height.
  const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelHeight));
  ascent_ = static_cast<int>(std::lround(ascent * scale));
  lineHeight_ = static_cast<int>(std::lround((ascent - descent + gap) * scale));
}

int CaptionFont::Width(const std::string& utf8) const {
  float width = 0;
  for (const int code : Codepoints(utf8)) width += glyphs_[static_cast<std::size_t>(code - kFirst)].advance;
  // Rounded up once at the end, so that fractions of single advances neither add up to an error
  // nor get cut off.
  return static_cast<int>(std::ceil(width));
}

std::vector<std::string> CaptionFont::Wrap(const std::string& text, int width) const {
  std::vector<std::string> lines;
  std::string line;
  // The last word ends at the text's size and sets `at` one past it, which ends the loop: "ab cd"
  // goes 0, 3, 6.
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string word = text.substr(at, end - at);
    // An empty line takes its word whatever the width, so a word that is too long does not push
    // out an empty line first.
    if (!line.empty() && Width(line + " " + word) > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    at = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void CaptionFont::Draw(Image& image, int left, int top, const std::string& text, std::uint8_t level) const {
  float penX = static_cast<float>(left);
  const int baseline = top + ascent_;
  for (const int code : Codepoints(text)) {
    const Glyph& g = glyphs_[static_cast<std::size_t>(code - kFirst)];
    // Only the glyph's place is rounded; the pen keeps its fraction, so spacing errors do not
    // build up along the line.
    const int x0 = static_cast<int>(std::lround(penX + g.offsetX));
    const int y0 = static_cast<int>(std::lround(baseline + g.offsetY));
    for (int gy = g.y0; gy < g.y1; ++gy)
      for (int gx = g.x0; gx < g.x1; ++gx) {
        const int x = x0 + gx - g.x0, rowFromTop = y0 + gy - g.y0;
        // Clips pixel by pixel, so text may start or run outside the image.
        if (x < 0 || x >= image.width || rowFromTop < 0 || rowFromTop >= image.height) continue;
        const unsigned coverage = atlas_[static_cast<std::size_t>(gy) * kAtlasSize + gx];
        std::uint8_t* pixel = image.Pixel(x, image.height - 1 - rowFromTop);  // rows are bottom-up
        // Mixes by coverage, with 127 added to round: black under level 255 at coverage 128
        // becomes 128. Coverage 0 leaves the pixel as it was, and the fourth channel is not
        // touched.
        for (int c = 0; c < 3; ++c)
          pixel[c] = static_cast<std::uint8_t>((pixel[c] * (255 - coverage) + level * coverage + 127) / 255);
      }
    penX += g.advance;
  }
}

}  // namespace fxhost
