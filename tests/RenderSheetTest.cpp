// render's contact sheet of a transparent picture (the title card's text over the
// built-in clip's transparent surround): opaque, the frames over the background,
// and one frame at its full size.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "host/core/media/Background.h"
#include "host/core/media/ImageIO.h"
#include "tests/PluginPaths.h"
#include "tests/Shell.h"

namespace {

namespace fs = std::filesystem;
using fxhost::Image;

TEST(RenderSheet, OpaqueFramesOverTheBackgroundAtFullSize) {
  const struct {
    int frames, width, height;
  } cases[] = {{1, 160, 90}, {3, 3 * 160 + 2 * 4, 90}};
  const fs::path dir = fs::path(::testing::TempDir()) / ("render_sheet_" + std::to_string(std::random_device{}()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames);
    fs::remove_all(dir);
    const fxtest::Outcome rendered = fxtest::Shell(
        std::string(FX_HOST_PATH) + " render " + fxtest::kTitleCardPath + " --input synthetic --size 160x90 --frames " +
        std::to_string(c.frames) + " --background white --out " + dir.string());
    ASSERT_EQ(rendered.status, 0) << rendered.output;
    const Image sheet = fxhost::ReadPng((dir / "contact_sheet.png").string());
    ASSERT_EQ(sheet.width, c.width);
    ASSERT_EQ(sheet.height, c.height);
    for (std::size_t at = 3; at < sheet.rgba.size(); at += 4) ASSERT_EQ(sheet.rgba[at], 255) << "pixel " << at / 4;
    // The first frame, read back from its file, over white: the sheet's top left.
    const Image frame = fxhost::ReadPng((dir / "frame_0000.png").string());
    const Image over = fxhost::OverBackground(frame, fxhost::Background::White);
    int worst = 0, seeThrough = 0;
    for (int y = 0; y < 90; ++y)
      for (int x = 0; x < 160; ++x) {
        seeThrough += frame.Pixel(x, y)[3] < 255;
        for (int ch = 0; ch < 3; ++ch)
          worst = std::max(worst, std::abs(over.Pixel(x, y)[ch] - sheet.Pixel(x, sheet.height - 90 + y)[ch]));
      }
    EXPECT_GT(seeThrough, 160 * 90 / 2) << "the frame itself keeps its transparency";
    EXPECT_LE(worst, 1);
  }
  fs::remove_all(dir);
}

}  // namespace
