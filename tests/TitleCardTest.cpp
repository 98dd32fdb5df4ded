// The brand kit through the title-card example, on the real driver: where each
// placement puts the logo, the cap on its width, "With Text" beside and after a
// line, the logo's mip level, bold lines and the band each line keeps to, logos
// too large refused, and that nothing shows when there is nothing to show. And
// the brand hooks, through a probe effect.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

#include "tests/TitleCardFixture.h"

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

class TitleCard : public fxtest::TitleCardFixture {
 protected:
  void SetUp() override {
    TitleCardFixture::SetUp();
    Create(kWidth, kHeight);
    SetText("Text", "");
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

// Sixteen bold lines, line k of k + 1 strokes "I": a pixel shows only the line
// whose band holds it, so each band holds its own line, one stroke wider than the
// line above, and the rows outside every band show the picture untouched.
TEST_F(TitleCard, SixteenBoldLinesEachDrawInTheirOwnBandOnly) {
  constexpr int width = 256, height = 1024;  // tall, so that the gaps between lines are rows of pixels
  Create(width, height);
  std::string text;
  for (int k = 0; k < 16; ++k) text += std::string(static_cast<std::size_t>(k + 1), 'I') + "\n";
  SetText("Text", text);
  Set("Align", 0);
  Set("Bold", 1);
  Set("Text_Size", 0.04f);
  ASSERT_EQ(Frame(Grey(width, height, 0)), FF_SUCCESS);
  const std::vector<float> pixels = target_->ReadFloats();

  // The title card's layout: lines h high, 1.35 h apart, the block centred.
  const float h = 0.04f, pitch = 1.35f * h, firstBottom = 0.5f + 0.5f * (h + 15 * pitch) - h;
  std::array<int, 16> left, right;
  left.fill(width), right.fill(-1);
  for (int y = 0; y < height; ++y) {
    const float centre = (static_cast<float>(y) + 0.5f) / height;
    int line = -1;
    bool nearBand = false;
    for (int k = 0; k < 16; ++k) {
      const float bottom = firstBottom - static_cast<float>(k) * pitch;
      if (centre > bottom + 1.5f / height && centre < bottom + h - 1.5f / height) line = k;
      if (centre > bottom - 1.5f / height && centre < bottom + h + 1.5f / height) nearBand = true;
    }
    for (int x = 0; x < width; ++x) {
      const float ink = pixels[(static_cast<std::size_t>(y) * width + x) * 4];
      if (!nearBand) {
        ASSERT_EQ(ink, 0.0f) << "outside every band at " << x << "," << y;
      }
      if (line >= 0 && ink > 0.5f) left[line] = std::min(left[line], x), right[line] = std::max(right[line], x);
    }
  }
  for (int k = 0; k < 16; ++k) {
    ASSERT_LE(left[k], right[k]) << "line " << k << " has no ink";
    EXPECT_NEAR(left[k], left[0], 1) << "line " << k << " starts at the margin";
    if (k > 0) {
      EXPECT_GT(right[k], right[k - 1] + 3) << "line " << k << " is a stroke wider than line " << k - 1;
    }
  }
}

// A logo over 4096 on a side is refused from its header: the log says why once,
// and the logo shown before goes.
TEST_F(TitleCard, ALogoOver4096OnASideIsRefusedAndTheLogSaysWhy) {
  Set("Logo_Place", 6);  // centre
  const struct {
    int width, height;
  } cases[] = {{4097, 1}, {1, 4097}};
  for (const auto& c : cases) {
    const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
    SetLogo(kGreen);
    Render();
    ASSERT_TRUE(IsGreen(Centre()));
    platform::StandardErrorCapture log;  // the host's log function writes there
    SetLogo(Filled(c.width, c.height, {0, 255, 0, 255}));
    Render();
    Render();
    const std::string text = log.Finish();
    const std::string why = "the picture is " + size + ", more than 4096 on a side";
    ASSERT_NE(text.find(why), std::string::npos) << text;
    EXPECT_EQ(text.find(why, text.find(why) + 1), std::string::npos) << "once: " << text;
    EXPECT_TRUE(IsBlack(Centre())) << size;
  }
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

// `text`, without a terminator, placed so that its last byte is the last one
// readable: a page no one may read follows, as a host's buffer may end.
class PageEndText {
 public:
  explicit PageEndText(const std::string& text) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    size_ = (text.size() + page - 1) / page * page + page;
    base_ = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    EXPECT_NE(base_, MAP_FAILED);
    char* guard = static_cast<char*>(base_) + size_ - page;
    EXPECT_EQ(mprotect(guard, page, PROT_NONE), 0);
    start_ = guard - text.size();
    std::memcpy(start_, text.data(), text.size());
  }
  ~PageEndText() { munmap(base_, size_); }
  PageEndText(const PageEndText&) = delete;
  PageEndText& operator=(const PageEndText&) = delete;

  const char* Chars() const { return start_; }

 private:
  void* base_ = nullptr;
  std::size_t size_ = 0;
  char* start_ = nullptr;
};

// A buffer of exactly 64 KiB without a terminator: the cut is decided from those
// bytes alone ("€" is three bytes, whole in the first case, cut in the second).
TEST_F(TitleCard, ATextFillingItsBufferIsNotReadPastItsEnd) {
  const FFUInt32 index = host_.ParameterIndex("Text");
  const struct {
    std::string text;
    std::size_t kept;
  } cases[] = {
      {std::string(65536, 'a'), 65536},
      {std::string(65533, 'a') + "\xe2\x82\xac", 65536},
      {std::string(65534, 'a') + "\xe2\x82", 65534},
  };
  for (const auto& c : cases) {
    const PageEndText buffer(c.text);
    ASSERT_EQ(instance_->SetParamText(index, buffer.Chars()), FF_SUCCESS);
    EXPECT_EQ(instance_->GetParamText(index), c.text.substr(0, c.kept)) << c.kept << " bytes kept";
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
