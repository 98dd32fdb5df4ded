// The title card's logo files: a picture over 4096 on a side is refused from its
// header, before any pixel is decoded; a good one comes back premultiplied, top
// row first, in the decoder's own buffer.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "LogoFile.h"
#include "host/core/media/ImageIO.h"
#include "tests/FieldsFixture.h"

namespace {

// Each test works in a folder named after itself, so no two tests of this fixture write to the
// same place.
class LogoFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("logo_file_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Written(const fxhost::Image& picture) {
    // The running count gives every picture of a test a new name, logo0.png, then logo1.png, so a
    // later one never overwrites an earlier one.
    const std::string path = (folder_ / ("logo" + std::to_string(count_++) + ".png")).string();
    fxhost::WritePng(path, picture);
    return path;
  }

  std::filesystem::path folder_;
  int count_ = 0;
};

TEST_F(LogoFile, MoreThan4096OnASideIsRefusedBeforeDecoding) {
  // Each side is tried at the limit and one past it, with 1 on the other side, so even the largest
  // picture is only 4097 pixels.
  const struct {
    int width, height;
    bool kept;
  } cases[] = {{4097, 1, false}, {1, 4097, false}, {4096, 1, true}, {1, 4096, true}};
  for (const auto& c : cases) {
    const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
    const std::string path = Written(fxtest::Filled(c.width, c.height, {0, 255, 0, 255}));
    // The counter runs on from load to load, so only its growth across this one call counts: 0 for
    // a refusal, 1 for a decode.
    const std::uint64_t decodesBefore = title_card::LogoDecodesBegun();
    std::string why;
    const auto logo = title_card::LoadLogo(path, why);
    EXPECT_EQ(logo.has_value(), c.kept) << size;
    EXPECT_EQ(title_card::LogoDecodesBegun() - decodesBefore, c.kept ? 1u : 0u) << size;
    EXPECT_EQ(why, c.kept ? "" : "the picture is " + size + ", more than 4096 on a side");
  }
}

TEST_F(LogoFile, PremultipliedTopRowFirst) {
  fxhost::Image picture(1, 2);  // bottom row first, premultiplied
  const std::uint8_t bottom[4] = {100, 50, 0, 128}, top[4] = {10, 20, 30, 255};
  std::copy_n(bottom, 4, picture.Pixel(0, 0));
  std::copy_n(top, 4, picture.Pixel(0, 1));
  std::string why;
  const auto logo = title_card::LoadLogo(Written(picture), why);
  ASSERT_TRUE(logo) << why;
  ASSERT_EQ(logo->width, 1);
  ASSERT_EQ(logo->height, 2);
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(logo->rgba[static_cast<std::size_t>(c)], top[c]) << "channel " << c;
    // PNG stores colour not multiplied by alpha: 100 at alpha 128 is held as about 199 and comes
    // back as 199 * 128 / 255, about 99.9. Rounding both ways can cost a step, hence the tolerance
    // of 1; the opaque top pixel must match exactly.
    EXPECT_NEAR(logo->rgba[static_cast<std::size_t>(4 + c)], bottom[c], 1) << "channel " << c;
  }
}

}  // namespace
