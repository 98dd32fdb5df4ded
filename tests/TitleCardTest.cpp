// The brand kit through the title-card example, on the real driver: where each
// placement puts the logo, the cap on its width, "With Text" beside and after a
// line, the logo's mip level, bold lines, and that nothing shows when there is
// nothing to show. And the brand hooks, through a probe effect.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "host/core/media/ImageIO.h"
#include "tests/FieldsFixture.h"

namespace {

using fxtest::Filled;
using fxtest::Grey;

constexpr int kWidth = 320, kHeight = 180;
constexpr float kAspect = static_cast<float>(kWidth) / kHeight;
constexpr float kMargin = 0.045f;   // brandScreen's margin
constexpr float kScreenBox = 0.16f; // brandScreen's logo height at size 1
constexpr float kTextMargin = 0.06f;  // the title card's margin

// A box in pixels, from P-space corner and size (P is 1 picture high).
struct Box {
  float x0, y0, x1, y1;
};
Box PixelBox(float x, float y, float w, float h) {
  return {x * kHeight, y * kHeight, (x + w) * kHeight, (y + h) * kHeight};
}

class TitleCard : public fxtest::FieldsFixture {
 protected:
  TitleCard() : FieldsFixture(fxtest::kTitleCardPath) {}

  void SetUp() override {
    FieldsFixture::SetUp();
    // One folder per test: ctest may run the cases side by side.
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("title_card_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(folder_);
    Create(kWidth, kHeight);
    SetText("Text", "");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  void SetText(const char* name, const std::string& text) {
    ASSERT_EQ(instance_->SetParamText(host_.ParameterIndex(name), text.c_str()), FF_SUCCESS);
  }
  // A PNG of `picture` as the logo.
  void SetLogo(const fxhost::Image& picture) {
    const std::string path = (folder_ / ("logo" + std::to_string(logos_++) + ".png")).string();
    fxhost::WritePng(path, picture);
    SetText("Logo", path);
  }
  void Render() { ASSERT_EQ(Frame(Grey(kWidth, kHeight, 0)), FF_SUCCESS); }

  static bool IsGreen(const std::array<float, 4>& p) { return p[0] < 0.1f && p[1] > 0.9f && p[2] < 0.1f; }
  static bool IsBlack(const std::array<float, 4>& p) { return p[0] < 0.02f && p[1] < 0.02f && p[2] < 0.02f; }

  // The logo covers the box to within a pixel and nothing just outside it.
  void ExpectGreenBox(const Box& b, const std::string& what) {
    const int midX = static_cast<int>((b.x0 + b.x1) / 2), midY = static_cast<int>((b.y0 + b.y1) / 2);
    const int in[][2] = {{static_cast<int>(b.x0 + 1.5f), static_cast<int>(b.y0 + 1.5f)},
                         {static_cast<int>(b.x1 - 1.5f), static_cast<int>(b.y1 - 1.5f)},
                         {midX, midY}};
    for (const auto& p : in) EXPECT_TRUE(IsGreen(Pixel(p[0], p[1]))) << what << ": inside at " << p[0] << "," << p[1];
    const int out[][2] = {{static_cast<int>(b.x0 - 1.5f), midY}, {static_cast<int>(b.x1 + 1.5f), midY},
                          {midX, static_cast<int>(b.y0 - 1.5f)}, {midX, static_cast<int>(b.y1 + 1.5f)}};
    for (const auto& p : out)
      if (p[0] >= 0 && p[0] < kWidth && p[1] >= 0 && p[1] < kHeight) {
        EXPECT_TRUE(IsBlack(Pixel(p[0], p[1]))) << what << ": outside at " << p[0] << "," << p[1];
      }
  }

  // Leftmost and rightmost columns with ink brighter than half in rows y0..y1.
  std::pair<int, int> InkColumns(int y0, int y1, int x0 = 0, int x1 = kWidth) {
    int left = kWidth, right = -1;
    const std::vector<float> pixels = target_->ReadFloats();
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4] > 0.5f) left = std::min(left, x), right = std::max(right, x);
    return {left, right};
  }

  std::filesystem::path folder_;
  int logos_ = 0;
};

const fxhost::Image kGreen = Filled(64, 64, {0, 255, 0, 255});

TEST_F(TitleCard, EachScreenPlacementPutsTheLogoInItsCorner) {
  SetLogo(kGreen);
  const float h = kScreenBox, w = kScreenBox;  // a square logo at size 1
  const struct {
    const char* label;
    float offsetX, offsetY;
    Box box;
  } cases[] = {
      {"Top Left", 0, 0, PixelBox(kMargin, 1 - kMargin - h, w, h)},
      {"Top Right", 0, 0, PixelBox(kAspect - kMargin - w, 1 - kMargin - h, w, h)},
      {"Bottom Left", 0, 0, PixelBox(kMargin, kMargin, w, h)},
      {"Bottom Right", 0, 0, PixelBox(kAspect - kMargin - w, kMargin, w, h)},
      {"Centre", 0, 0, PixelBox((kAspect - w) / 2, (1 - h) / 2, w, h)},
      // Offsets in screen fractions: x of the width, y of the height.
      {"Bottom Left", 0.25f, 0.5f, PixelBox(kMargin + 0.25f * kAspect, kMargin + 0.5f, w, h)},
  };
  for (const auto& c : cases) {
    for (const auto& e : host_.Parameters()[host_.ParameterIndex("Logo_Place")].elements)
      if (e.name == c.label) Set("Logo_Place", e.value);
    Set("Logo_X", c.offsetX);
    Set("Logo_Y", c.offsetY);
    Render();
    ExpectGreenBox(c.box, c.label);
  }
}

TEST_F(TitleCard, AVeryWideLogoTakesAtMost92PercentOfTheWidth) {
  SetLogo(Filled(640, 32, {0, 255, 0, 255}));  // aspect 20
  Set("Logo_Place", 2);                         // top left
  Render();
  const float w = 0.92f * kAspect, h = kScreenBox * w / (kScreenBox * 20.0f);
  ExpectGreenBox(PixelBox(kMargin, 1 - kMargin - h, w, h), "aspect 20");
}

// One line "MMMM" 0.1 high in the middle: the logo box is 1.25 line heights, its
// corner fixed by the margin whichever the line's width.
TEST_F(TitleCard, WithTextSitsBesideALeftLineAndAfterARightOne) {
  SetLogo(kGreen);
  SetText("Text", "MMMM");
  Set("Logo_Place", 1);
  const float h = 0.1f, lh = 1.25f * h, bottom = 0.5f - 0.5f * h;
  const float gap = lh + 0.35f * h;  // what the logo takes beside the line
  const int rows[2] = {static_cast<int>(bottom * kHeight) + 2, static_cast<int>((bottom + h) * kHeight) - 2};

  Set("Align", 0);  // left: logo at the margin, the line after the gap
  Render();
  ExpectGreenBox(PixelBox(kTextMargin, bottom + (h - lh) / 2, lh, lh), "beside");
  const auto [left, leftEnd] = InkColumns(rows[0], rows[1], static_cast<int>((kTextMargin + lh) * kHeight) + 2);
  EXPECT_GE(left, static_cast<int>((kTextMargin + gap) * kHeight));
  EXPECT_LE(left, static_cast<int>((kTextMargin + gap + 0.3f * h) * kHeight));

  Set("Align", 2);  // right: the line ends a gap before the margin, the logo after it
  Render();
  ExpectGreenBox(PixelBox(kAspect - kTextMargin - lh, bottom + (h - lh) / 2, lh, lh), "after");
  const auto [rightStart, right] = InkColumns(rows[0], rows[1], 0, static_cast<int>((kAspect - kTextMargin - lh) * kHeight) - 2);
  EXPECT_LE(right, static_cast<int>((kAspect - kTextMargin - gap) * kHeight) + 1);
  EXPECT_GE(right, static_cast<int>((kAspect - kTextMargin - gap - 0.3f * h) * kHeight));
}

// A checkerboard of single texels is black and white at level 0 and an even grey
// at every level above, so the colours tell the level the logo was sampled at.
TEST_F(TitleCard, TheLogoIsSampledAtTheLevelOfItsBoxInPixels) {
  fxhost::Image checker(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const std::uint8_t v = (x + y) % 2 ? 255 : 0;
      std::copy_n(std::array<std::uint8_t, 4>{v, v, v, 255}.data(), 4, checker.Pixel(x, y));
    }
  SetLogo(checker);
  Set("Logo_Place", 6);  // centre
  const struct {
    float size;
    bool level0;
  } cases[] = {
      {1.0f, false},  // 28.8 pixels for 64 texels: brandLogoLod ≈ 1.15
      {4.0f, true},   // 115 pixels for 64 texels: level 0
  };
  for (const auto& c : cases) {
    Set("Logo_Size", c.size);
    Render();
    const float boxPixels = kScreenBox * c.size * kHeight;
    float lowest = 1, highest = 0;
    for (int dy = -4; dy <= 4; ++dy)
      for (int dx = -4; dx <= 4; ++dx) {
        const float r = Pixel(kWidth / 2 + dx, kHeight / 2 + dy)[0];
        lowest = std::min(lowest, r), highest = std::max(highest, r);
      }
    if (c.level0) {
      EXPECT_GT(highest - lowest, 0.3f) << "box of " << boxPixels << " pixels";
    } else {
      EXPECT_NEAR(lowest, 0.5f, 0.03f) << "box of " << boxPixels << " pixels";
      EXPECT_NEAR(highest, 0.5f, 0.03f) << "box of " << boxPixels << " pixels";
    }
  }
}

// Bold thickens a right-aligned line towards its start: its right edge stays.
TEST_F(TitleCard, BoldRightAlignedLinesGrowInwards) {
  SetText("Text", "Il");
  Set("Logo_Place", 0);
  Set("Align", 2);
  Set("Text_Size", 0.3f);
  const int rows[2] = {kHeight / 2 - 20, kHeight / 2 + 20};
  Render();
  const auto [plainLeft, plainRight] = InkColumns(rows[0], rows[1]);
  Set("Bold", 1);
  Render();
  const auto [boldLeft, boldRight] = InkColumns(rows[0], rows[1]);
  ASSERT_LT(plainLeft, plainRight);
  EXPECT_NEAR(boldRight, plainRight, 1);
  EXPECT_NEAR(plainLeft - boldLeft, 0.075f * 0.3f * kHeight, 1.5f);  // 0.075 × b × h
}

TEST_F(TitleCard, NoLinesAndNoLogoDrawNothing) {
  const struct {
    const char* what;
    std::string logo;
    float placement;
  } cases[] = {
      {"no file", "", 2},
      {"a file that does not exist", "/nonexistent/logo.png", 2},
      {"a logo placed nowhere", "good", 0},
  };
  for (const auto& c : cases) {
    if (c.logo == "good") SetLogo(kGreen);
    else SetText("Logo", c.logo);
    Set("Logo_Place", c.placement);
    ASSERT_EQ(Frame(Grey(kWidth, kHeight, 100)), FF_SUCCESS);
    const std::vector<float> pixels = target_->ReadFloats();
    int changed = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i)
      changed += std::fabs(pixels[i] - (i % 4 == 3 ? 1.0f : 100.0f / 255.0f)) > 1e-5f;
    EXPECT_EQ(changed, 0) << c.what;
  }
}

TEST_F(TitleCard, TextAndFileParametersDescribeThemselvesToTheHost) {
  const fxhost::ParameterInfo& text = host_.Parameters()[host_.ParameterIndex("Text")];
  const fxhost::ParameterInfo& logo = host_.Parameters()[host_.ParameterIndex("Logo")];
  EXPECT_EQ(text.type, FF_TYPE_TEXT);
  EXPECT_EQ(text.defaultText, "Vob Title Card\nType your lines here");
  EXPECT_TRUE(text.extensions.empty());
  EXPECT_EQ(logo.type, FF_TYPE_FILE);
  EXPECT_EQ(logo.defaultText, "");
  EXPECT_EQ(logo.extensions, std::vector<std::string>{"png"});
}

// Texts are cut at 64 KiB, never inside a UTF-8 character; "é" is two bytes.
TEST_F(TitleCard, LongTextsAreCutAtACharacterBoundary) {
  const FFUInt32 index = host_.ParameterIndex("Text");
  const struct {
    std::string text;
    std::size_t kept;
  } cases[] = {
      {std::string(65536, 'a'), 65536},
      {std::string(65535, 'a') + "\xc3\xa9", 65535},
      {std::string(65534, 'a') + "\xc3\xa9", 65536},
      {std::string(70000, 'a'), 65536},
      {std::string(65535, 'a') + "\xff\xfe", 65536},  // not UTF-8: cut where the cap falls
  };
  for (const auto& c : cases) {
    ASSERT_EQ(instance_->SetParamText(index, c.text.c_str()), FF_SUCCESS);
    EXPECT_EQ(instance_->GetParamText(index), c.text.substr(0, c.kept)) << c.text.size() << " bytes";
  }
}

class BrandHooks : public fxtest::FieldsFixture {
 protected:
  BrandHooks() : FieldsFixture(fxtest::kBrandHooksPath) {}
};

TEST_F(BrandHooks, RunOnceEachPerFrameInOrderWithTheMainProgram) {
  Create(32, 18);
  const std::array<float, 4> first{0, 1, 1, 1}, later{1, 1, 1, 1};
  for (int frame = 0; frame < 3; ++frame) {
    ASSERT_EQ(Frame(Grey(32, 18, 0)), FF_SUCCESS);
    EXPECT_EQ(Centre(), frame == 0 ? first : later) << "frame " << frame;
  }
}

}  // namespace
