// Motion history and reveal through a test effect that shows the motion and
// reveal fields: thresholds, decay per second, warm-up and the reveal's rules.

#include <cmath>

#include "tests/FieldsFixture.h"

namespace {

using fxtest::Grey;

class Motion : public fxtest::FieldsFixture {
 protected:
  Motion() : FieldsFixture(fxtest::kMotionPath) {}

  void SetUp() override {
    FieldsFixture::SetUp();
    Create(64, 36);
    Set("Scope", 0.0f);  // full frame: no stabiliser unless motion reveal runs
  }
};

TEST_F(Motion, StillPictureTrailDecaysPerSecondAtAnyRate) {
  // Motion_Decay 0.9 keeps 0.9 of the trail per 1/60 s: after 0.1 s, 0.9^6.
  for (const double fps : {60.0, 30.0}) {
    Create(64, 36);
    Set("Scope", 0.0f);
    Set("Show", fxtest::kMotion);
    Set("Motion_Decay", 0.9f);
    frames_ = 0;
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Frame(Grey(64, 36, 40), fps), FF_SUCCESS);
    ASSERT_EQ(Frame(Grey(64, 36, 200), fps), FF_SUCCESS);  // a jump: full motion
    EXPECT_NEAR(Centre()[0], 1.0f, 1e-3);
    const int stillFrames = static_cast<int>(fps / 10);
    for (int i = 0; i < stillFrames; ++i) ASSERT_EQ(Frame(Grey(64, 36, 200), fps), FF_SUCCESS);
    EXPECT_NEAR(Centre()[1], 0.0f, 1e-6) << "a still picture has no raw motion";
    EXPECT_NEAR(Centre()[0], std::pow(0.9, 6), 2e-3) << fps << " fps";
  }
}

struct SensCase {
  float sens;
  int step;  // luma change in 1/255
  float raw;
};

class MotionSens : public Motion, public ::testing::WithParamInterface<SensCase> {};

TEST_P(MotionSens, ThresholdsFollowTheSensitivity) {
  Set("Show", fxtest::kMotion);
  Set("Motion_Sens", GetParam().sens);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Frame(Grey(64, 36, 100)), FF_SUCCESS);
  ASSERT_EQ(Frame(Grey(64, 36, static_cast<std::uint8_t>(100 + GetParam().step))), FF_SUCCESS);
  EXPECT_NEAR(Centre()[1], GetParam().raw, 1e-3);
}

// Sensitivity 1 registers from 0.012 and fully at 0.05; 0 from 0.14 to 0.37.
INSTANTIATE_TEST_SUITE_P(Table, MotionSens,
                         ::testing::Values(SensCase{1.0f, 2, 0.0f}, SensCase{1.0f, 13, 1.0f},
                                           SensCase{0.0f, 35, 0.0f}, SensCase{0.0f, 95, 1.0f},
                                           SensCase{0.0f, 13, 0.0f}));

// An opaque black square on transparency, its left edge at x (pixels).
fxhost::Image BlackSquare(int x) {
  fxhost::Image image(64, 36);
  for (int y = 10; y < 26; ++y)
    for (int i = x; i < x + 16; ++i) image.Pixel(i, y)[3] = 255;
  return image;
}

TEST_F(Motion, BlackSubjectOverTransparencyIsCaughtOnlyByTheReveal) {
  Set("Motion_Mode", 1.0f);
  Set("Motion", 0.0011f);  // reveal runs, the wrapper's mix stays negligible
  Set("Show", fxtest::kMotion);
  float history = 0;
  for (int i = 0; i < 8; ++i) {
    ASSERT_EQ(Frame(BlackSquare(10 + 3 * i)), FF_SUCCESS);
    const std::vector<float> pixels = target_->ReadFloats();
    for (std::size_t p = 1; p < pixels.size(); p += 4) history = std::max(history, pixels[p]);
  }
  Set("Show", fxtest::kReveal);
  ASSERT_EQ(Frame(BlackSquare(34)), FF_SUCCESS);
  const float reveal = Pixel(48, 18)[1];  // the leading edge just moved
  EXPECT_EQ(history, 0.0f) << "premultiplied luma is 0 before and after";
  EXPECT_GT(reveal, 0.9f) << "the alpha term sees the move";
}

TEST_F(Motion, RevealNeedsANeighbourhoodAndWaitsAfterSwitchingOn) {
  Set("Show", fxtest::kReveal);
  Set("Motion", 0.0011f);
  // A one-pixel vertical line that lights up: three changed texels in each
  // 3 x 3 neighbourhood along it.
  fxhost::Image dark = Grey(64, 36, 0), lit = dark;
  for (int y = 0; y < 36; ++y) std::fill_n(lit.Pixel(30, y), 3, 255);

  ASSERT_EQ(Frame(dark), FF_SUCCESS);
  Set("Motion_Mode", 1.0f);
  for (int i = 0; i < 2; ++i) {  // the first two frames report nothing
    ASSERT_EQ(Frame(i == 0 ? lit : dark), FF_SUCCESS);
    EXPECT_NEAR(Pixel(30, 18)[1], 0.0f, 2e-3) << "frame " << i;  // only the 0.0011 mix
  }
  ASSERT_EQ(Frame(lit), FF_SUCCESS);
  const float t = (3.0f - 2.5f) / 2.5f;
  const float three = t * t * (3 - 2 * t);  // about 0.104
  for (int x : {29, 30, 31}) EXPECT_NEAR(Pixel(x, 18)[1], three, 1.0f / 255) << "x " << x;
  EXPECT_EQ(Pixel(40, 18)[1], 0.0f);
}

// The reveal's 3 x 3 count reads the picture's edge texels again past the
// edge: a lit line along an edge is counted twice at the edge (six, fully
// revealed) and once next to it (three).
struct EdgeLine {
  bool vertical;
  int at;  // the line's column or row
  int probe;
  float expected;
};

class RevealAtEdges : public Motion, public ::testing::WithParamInterface<EdgeLine> {};

TEST_P(RevealAtEdges, EdgeTexelsCountAgainPastThePicture) {
  const EdgeLine& line = GetParam();
  Set("Show", fxtest::kReveal);
  Set("Motion", 0.0011f);
  Set("Motion_Mode", 1.0f);
  fxhost::Image dark = Grey(64, 36, 0), lit = dark;
  if (line.vertical)
    for (int y = 0; y < 36; ++y) std::fill_n(lit.Pixel(line.at, y), 3, 255);
  else
    for (int x = 0; x < 64; ++x) std::fill_n(lit.Pixel(x, line.at), 3, 255);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Frame(dark), FF_SUCCESS);  // past the warm-up
  ASSERT_EQ(Frame(lit), FF_SUCCESS);
  const float t = (3.0f - 2.5f) / 2.5f;
  const float three = t * t * (3 - 2 * t);
  const float expected = line.expected > 0.5f ? 1.0f : line.expected > 0.0f ? three : 0.0f;
  const float got = line.vertical ? Pixel(line.probe, 18)[1] : Pixel(32, line.probe)[1];
  EXPECT_NEAR(got, expected, 2.0f / 255);
}

// expected: 1 fully revealed, 0.1 three changed texels, 0 none.
INSTANTIATE_TEST_SUITE_P(Table, RevealAtEdges,
                         ::testing::Values(EdgeLine{true, 0, 0, 1.0f}, EdgeLine{true, 0, 1, 0.1f},
                                           EdgeLine{true, 63, 63, 1.0f}, EdgeLine{true, 63, 62, 0.1f},
                                           EdgeLine{false, 0, 0, 1.0f}, EdgeLine{false, 35, 34, 0.1f},
                                           EdgeLine{true, 0, 2, 0.0f}));

TEST_F(Motion, WhereNothingMovesRevealShowsTheInput) {
  Set("Show", fxtest::kSolid);
  Set("Motion_Mode", 1.0f);
  Set("Motion", 1.0f);
  const fxhost::Image picture = fxtest::Filled(64, 36, {30, 60, 90, 255});
  for (int i = 0; i < 4; ++i) ASSERT_EQ(Frame(picture), FF_SUCCESS);
  const auto pixel = Centre();
  EXPECT_NEAR(pixel[0], 30.0f / 255, 1e-6);
  EXPECT_NEAR(pixel[1], 60.0f / 255, 1e-6);
  EXPECT_NEAR(pixel[2], 90.0f / 255, 1e-6);
}

}  // namespace
