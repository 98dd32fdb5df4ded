// The thumbnail each plug-in hands its host's browser: a frame of the effect, not
// of its input, not black, not transparent; the one the build rendered, rendered
// again the same; and FF_GET_THUMBNAIL's answers to careful and careless hosts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "host/core/media/Image.h"
#include "host/core/media/ImageIO.h"
#include "host/core/plugin/PluginLibrary.h"
#include "host/core/plugin/ThumbnailQuery.h"
#include "host/core/plugin/ThumbnailRender.h"
#include "tests/GlTestEnvironment.h"
#include "tests/PluginPaths.h"

namespace {

using fxhost::Image;
using fxhost::kThumbnailSize;

struct Effect {
  const char* name;
  const char* path;
};

void PrintTo(const Effect& effect, std::ostream* out) { *out << effect.name; }

const Effect kEffects[] = {
    {"Flintgale", fxtest::kFlintgalePath},
    {"EchoPaint", fxtest::kEchoPaintPath},
    {"TitleCard", fxtest::kTitleCardPath},
};

Image EmbeddedThumbnail(const char* path) {
  const fxhost::PluginLibrary library(path);
  const std::optional<Image> thumbnail = fxhost::ReadThumbnail(library);
  if (!thumbnail) ADD_FAILURE() << path << " has no thumbnail";
  return thumbnail.value_or(Image(kThumbnailSize.width, kThumbnailSize.height));
}

std::size_t DistinctColours(const Image& image) {
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < image.rgba.size(); i += 4)
    colours.insert(image.rgba[i] | image.rgba[i + 1] << 8 | image.rgba[i + 2] << 16);
  return colours.size();
}

// The share of pixels with a channel more than `steps` from the other picture's.
double ShareDiffering(const Image& a, const Image& b, int steps) {
  std::size_t differing = 0;
  for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
    bool differs = false;
    for (int c = 0; c < 3; ++c) differs |= std::abs(a.rgba[i + c] - b.rgba[i + c]) > steps;
    differing += differs;
  }
  return static_cast<double>(differing) / (a.rgba.size() / 4);
}

bool Opaque(const Image& image) {
  for (std::size_t i = 3; i < image.rgba.size(); i += 4)
    if (image.rgba[i] != 255) return false;
  return true;
}

// The share of pixels brighter than dark grey.
double ShareLit(const Image& image) {
  std::size_t lit = 0;
  for (std::size_t i = 0; i < image.rgba.size(); i += 4)
    lit += std::max({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]}) > 24;
  return static_cast<double>(lit) / (image.rgba.size() / 4);
}

// Upside down: row y of one is row height - 1 - y of the other.
Image Flipped(const Image& image) {
  Image flipped(image.width, image.height);
  for (int y = 0; y < image.height; ++y)
    std::copy_n(image.Pixel(0, y), image.width * 4, flipped.Pixel(0, image.height - 1 - y));
  return flipped;
}

// Limits from the three plug-ins' thumbnails: 915 to 2513 colours (the input frame
// has 749, a black or one-colour picture 1); 2.6 % (the title card's two lines) to
// 30 % of the pixels more than 24 steps from the input's; 8.5 to 33 % lit (the
// input's figure alone 6.3 %).
constexpr std::size_t kLeastColours = 500;
constexpr double kLeastShareDiffering = 0.01;
constexpr double kLeastShareLit = 0.05;
constexpr int kClearlyApart = 24;

class EffectThumbnail : public ::testing::TestWithParam<Effect> {};

TEST_P(EffectThumbnail, IsAnOpaqueFrameOfTheEffectInFullColour) {
  fxtest::SharedGlContext();
  const Image thumbnail = EmbeddedThumbnail(GetParam().path);
  ASSERT_EQ(thumbnail.width, kThumbnailSize.width);
  ASSERT_EQ(thumbnail.height, kThumbnailSize.height);
  EXPECT_TRUE(Opaque(thumbnail));
  EXPECT_GE(DistinctColours(thumbnail), kLeastColours);
  EXPECT_GE(ShareLit(thumbnail), kLeastShareLit) << "black";
  const Image input = fxhost::ThumbnailInput();
  EXPECT_GE(ShareDiffering(thumbnail, input, kClearlyApart), kLeastShareDiffering) << "the input, not the effect";
  // Rows top-down: the figure stands where it stands in the input, not on its head.
  EXPECT_LT(ShareDiffering(thumbnail, input, kClearlyApart), ShareDiffering(thumbnail, Flipped(input), kClearlyApart));
}

// In the test run's driver, the build's is llvmpipe (the zink lane leaves this out).
TEST_P(EffectThumbnail, IsTheEffectRenderedAgainByteForByte) {
  fxtest::SharedGlContext();
  const Image embedded = EmbeddedThumbnail(GetParam().path);
  const Image again = fxhost::RenderThumbnail(GetParam().path);
  EXPECT_EQ(fxhost::ThumbnailBytes(embedded), fxhost::ThumbnailBytes(again));
}

INSTANTIATE_TEST_SUITE_P(Plugins, EffectThumbnail, ::testing::ValuesIn(kEffects),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(ThumbnailOption, EmbedsTheAuthorsPictureScaledToCover) {
  fxtest::SharedGlContext();
  const Image embedded = EmbeddedThumbnail(fxtest::kPassInputsPath);
  const Image expected =
      fxhost::PictureThumbnail(fxhost::ReadPng(std::string(FX_SOURCE_DIR) + "/tests/golden/default/frame_0002.png"));
  EXPECT_EQ(fxhost::ThumbnailBytes(embedded), fxhost::ThumbnailBytes(expected));
}

// FF_GET_THUMBNAIL asked as hosts ask it, well and badly, of a plug-in with a
// thumbnail and of one without.
struct Call {
  const char* what;
  bool request;            // false: a NULL request
  bool buffer;             // false: rgbaPixelBuffer NULL
  FFUInt32 width, height;  // declared on the way in
  FFResult result;
  FFUInt32 answeredWidth, answeredHeight;
  bool pixelsWritten;
};

constexpr FFUInt32 kW = 160, kH = 90;

const Call kWithThumbnail[] = {
    {"no request", false, false, 0, 0, FF_FAIL, 0, 0, false},
    {"the size", true, false, 0, 0, FF_SUCCESS, kW, kH, false},
    {"the size, the struct holding garbage", true, false, 7, 100000, FF_SUCCESS, kW, kH, false},
    {"the pixels, as large as asked", true, true, kW, kH, FF_SUCCESS, kW, kH, true},
    {"the pixels, a larger buffer", true, true, kW + 40, kH + 10, FF_SUCCESS, kW, kH, true},
    {"a buffer one pixel narrower", true, true, kW - 1, kH, FF_FAIL, kW, kH, false},
    {"a buffer one row lower", true, true, kW, kH - 1, FF_FAIL, kW, kH, false},
    {"a buffer declared 0x0", true, true, 0, 0, FF_FAIL, kW, kH, false},
};

const Call kWithout[] = {
    {"no request", false, false, 0, 0, FF_FAIL, 0, 0, false},
    {"the size", true, false, 0, 0, FF_FAIL, 0, 0, false},
    {"the pixels", true, true, kW, kH, FF_FAIL, 0, 0, false},
};

constexpr std::uint8_t kUnwritten = 0xA5;
constexpr std::size_t kGuardBytes = 256;

void ExpectAnswers(const char* path, const Call* calls, std::size_t count) {
  const fxhost::PluginLibrary library(path);
  const std::optional<Image> embedded = fxhost::ReadThumbnail(library);
  for (std::size_t k = 0; k < count; ++k) {
    const Call& call = calls[k];
    SCOPED_TRACE(call.what);
    // The buffer the host declares, and guard bytes after it.
    std::vector<std::uint8_t> buffer(std::size_t{call.width} * call.height * 4 + kGuardBytes, kUnwritten);
    GetThumbnailStruct request{call.width, call.height, call.buffer ? buffer.data() : nullptr};
    const FFResult result = library.CallPointer(FF_GET_THUMBNAIL, call.request ? &request : nullptr).UIntValue;
    EXPECT_EQ(result, call.result);
    if (call.request) {
      EXPECT_EQ(request.width, call.answeredWidth);
      EXPECT_EQ(request.height, call.answeredHeight);
    }
    const auto picture = static_cast<std::ptrdiff_t>(std::size_t{kW} * kH * 4);
    if (call.pixelsWritten) {
      ASSERT_TRUE(embedded);
      EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + picture, fxhost::ThumbnailBytes(*embedded).begin()));
      EXPECT_TRUE(std::all_of(buffer.begin() + picture, buffer.end(), [](std::uint8_t b) { return b == kUnwritten; }))
          << "written past the picture";
    } else {
      EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](std::uint8_t b) { return b == kUnwritten; }))
          << "written into the buffer";
    }
  }
}

TEST(ThumbnailCall, AnswersEachHostAsTheProtocolSays) {
  ExpectAnswers(fxtest::kFlintgalePath, kWithThumbnail, std::size(kWithThumbnail));
  ExpectAnswers(fxtest::kProbePath, kWithout, std::size(kWithout));
}

}  // namespace
