// fxhost gallery on Flintgale at a small size: a strip per parameter with a frame
// per value shown and its caption beneath, everything opaque, and parameters that
// need another state (the luma key needs Scope "Person" and Mask Source "Luma Key")
// shown in it.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "host/core/media/ImageIO.h"
#include "tests/PluginPaths.h"
#include "tests/Shell.h"

namespace {

namespace fs = std::filesystem;
using fxhost::Image;

constexpr int kWidth = 96, kHeight = 54, kGap = 4;
constexpr int kColumns = 3;  // of a parameter's strip

class Gallery : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fs::remove_all(Dir());
    const fxtest::Outcome made = fxtest::Shell(std::string(FX_HOST_PATH) + " gallery " + fxtest::kFlintgalePath +
                                               " --size 96x54 --warmup 0 --time 0.5 --out " + Dir().string());
    ASSERT_EQ(made.status, 0) << made.output;
  }
  static void TearDownTestSuite() { fs::remove_all(Dir()); }
  static fs::path Dir() {
    static const fs::path dir = fs::path(::testing::TempDir()) / ("gallery_" + std::to_string(std::random_device{}()));
    return dir;
  }

  // Frame `k` of a strip (cells in rows of three, each a frame above its caption).
  static Image FrameOf(const Image& strip, int cellHeight, int k) {
    Image frame(kWidth, kHeight);
    const int left = (k % kColumns) * (kWidth + kGap);
    const int top = (k / kColumns) * (cellHeight + kGap);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        std::copy_n(strip.Pixel(left + x, strip.height - top - kHeight + y), 4, frame.Pixel(x, y));
    return frame;
  }
};

bool Opaque(const Image& image) {
  for (std::size_t at = 3; at < image.rgba.size(); at += 4)
    if (image.rgba[at] != 255) return false;
  return true;
}

TEST_F(Gallery, AStripPerParameterWithAFramePerValueAndItsCaption) {
  const struct {
    const char* file;
    int values;
    bool changesPicture;  // between its first and last value, in the state shown
  } strips[] = {
      {"Density.png", 3, true},     {"Speed.png", 3, true},      {"Volume_3D.png", 3, true},
      {"Motion_Mode.png", 2, true}, {"Material.png", 12, false}, {"Render_Scale.png", 4, false},
      {"Luma_Key.png", 3, true},    {"Mask_Source.png", 2, true},
  };
  int cellHeight = 0;
  for (const auto& s : strips) {
    SCOPED_TRACE(s.file);
    const Image strip = fxhost::ReadPng((Dir() / s.file).string());
    const int columns = std::min(s.values, kColumns), rows = (s.values + kColumns - 1) / kColumns;
    EXPECT_EQ(strip.width, columns * kWidth + (columns - 1) * kGap);
    if (rows == 1) cellHeight = strip.height;
    ASSERT_GT(cellHeight, kHeight + 10) << "a caption band under the frames";
    EXPECT_EQ(strip.height, rows * cellHeight + (rows - 1) * kGap);
    EXPECT_TRUE(Opaque(strip));
    // The caption: light text on the dark band under every frame.
    for (int k = 0; k < s.values; ++k) {
      const int left = (k % kColumns) * (kWidth + kGap), bandTop = (k / kColumns) * (cellHeight + kGap) + kHeight;
      int light = 0;
      for (int row = bandTop; row < bandTop + cellHeight - kHeight; ++row)
        for (int x = left; x < left + kWidth; ++x) light += strip.Pixel(x, strip.height - 1 - row)[0] > 160;
      EXPECT_GT(light, 20) << "caption of value " << k;
    }
    if (s.changesPicture) {
      EXPECT_NE(FrameOf(strip, cellHeight, 0).rgba, FrameOf(strip, cellHeight, s.values - 1).rgba);
    }
  }
}

TEST_F(Gallery, OneFileAParameterAndTheSheet) {
  int files = 0;
  for (const auto& entry : fs::directory_iterator(Dir())) files += entry.path().extension() == ".png";
  EXPECT_EQ(files, 22 + 1);
  const Image sheet = fxhost::ReadPng((Dir() / "sheet.png").string());
  EXPECT_TRUE(Opaque(sheet));
  // Two strips of three frames side by side, 12 pixels apart, are the widest row.
  EXPECT_EQ(sheet.width, 6 * kWidth + 4 * kGap + 12);
}

}  // namespace
