// The body physics field through a test effect that shows it: warm-up, rest,
// a disc moving at a known speed, saturation, Inertia 0, the spring's
// displacement against acceleration, and the frame-step rules.

#include <cmath>

#include "passes/PhysicsPasses.h"
#include "tests/DiscPicture.h"
#include "tests/FieldsFixture.h"

namespace {

constexpr int kWidth = 160, kHeight = 90;

fxhost::Image Disc(double cx) { return fxtest::Disc(kWidth, kHeight, cx); }

class Physics : public fxtest::FieldsFixture {
 protected:
  Physics() : FieldsFixture(fxtest::kMotionPath) {}

  void SetUp() override {
    FieldsFixture::SetUp();
    Create(kWidth, kHeight);
    Set("Scope", 1.0f);  // the person, keyed by alpha
    Set("Edge_Smooth", 0.0f);
    Set("Show", fxtest::kPhysics);
  }

  // The physics field at the disc's centre.
  std::array<float, 4> AtDisc(double cx) {
    return Pixel(static_cast<int>(cx * kWidth), kHeight / 2);
  }
};

TEST_F(Physics, FirstTwoFramesAreAtRestAndAStillSubjectStaysStill) {
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(Frame(Disc(0.3 + 0.01 * i)), FF_SUCCESS);
    for (float value : target_->ReadFloats()) ASSERT_EQ(value, 0.0f) << "frame " << i;
  }
  for (int i = 0; i < 5; ++i) ASSERT_EQ(Frame(Disc(0.5)), FF_SUCCESS);
  const auto still = AtDisc(0.5);
  EXPECT_NEAR(still[0], 0.0f, 1e-3);
  EXPECT_NEAR(still[1], 0.0f, 1e-3);
}

TEST_F(Physics, MovingDiscGivesItsVelocityAndCarriedVelocityFades) {
  const double speed = 0.5;  // uv (frame widths) per second, to the right
  double cx = 0.3;
  std::array<float, 4> moving{};
  for (int i = 0; i < 24; ++i, cx += speed / 60) {
    ASSERT_EQ(Frame(Disc(cx)), FF_SUCCESS);
    moving = AtDisc(cx);
  }
  const float measured = moving[0] * 1.6f;
  std::printf("disc at %.2f uv/s: physField velocity x 1.6 = (%.3f, %.3f)\n", speed, measured,
              moving[1] * 1.6f);
  EXPECT_GT(measured, 0.5 * speed);
  EXPECT_LT(measured, 2.0 * speed);
  EXPECT_LT(std::abs(moving[1]), 0.25f * moving[0]) << "little vertical velocity";

  // Once the disc stops, nothing new is measured: the fastest carried
  // velocity anywhere only shrinks.
  const auto fastest = [&] {
    float most = 0;
    const std::vector<float> field = target_->ReadFloats();
    for (std::size_t p = 0; p < field.size(); p += 4) most = std::max(most, std::hypot(field[p], field[p + 1]));
    return most;
  };
  float previous = fastest();
  for (int i = 0; i < 6; ++i) {
    ASSERT_EQ(Frame(Disc(cx)), FF_SUCCESS);
    const float carried = fastest();
    EXPECT_LT(carried, previous) << "still frame " << i;
    previous = carried;
  }
}

TEST_F(Physics, FastSweepSaturatesAndInertiaZeroGivesNoDisplacement) {
  Set("Inertia", 0.0f);
  float fastest = 0, displacement = 0;
  for (int i = 0; i < 12; ++i) {
    ASSERT_EQ(Frame(Disc(0.2 + 0.1 * i)), FF_SUCCESS);  // 6 uv/s
    const std::vector<float> field = target_->ReadFloats();
    for (std::size_t p = 0; p < field.size(); p += 4) {
      fastest = std::max({fastest, std::abs(field[p]), std::abs(field[p + 1])});
      displacement = std::max({displacement, std::abs(field[p + 2]), std::abs(field[p + 3])});
    }
  }
  EXPECT_LE(fastest, 4.0f);
  EXPECT_GT(fastest, 0.5f);
  EXPECT_EQ(displacement, 0.0f) << "no drive without inertia";
}

TEST_F(Physics, DisplacementSwingsAgainstAccelerationThenOvershoots) {
  Set("Show", fxtest::kCoords);  // the displaced coordinate the effect reads
  double cx = 0.25;
  for (int i = 0; i < 4; ++i) ASSERT_EQ(Frame(Disc(cx)), FF_SUCCESS);  // at rest, warmed up
  float lowest = 0, highest = 0;
  int lowestFrame = 0, highestFrame = 0;
  for (int i = 0; i < 60; ++i) {
    cx += (i < 30 ? 0.6 : 0.0) / 60;  // start moving right, then stop
    ASSERT_EQ(Frame(Disc(cx)), FF_SUCCESS);
    const int x = static_cast<int>(cx * kWidth);
    // Coordinates read minus the pixel's own: minus the applied displacement.
    const float shift = -(Pixel(x, kHeight / 2)[2] - (x + 0.5f) / kWidth);
    if (shift < lowest) lowest = shift, lowestFrame = i;
    if (shift > highest) highest = shift, highestFrame = i;
  }
  std::printf("displacement: %.4f at frame %d, %.4f at frame %d\n", lowest, lowestFrame, highest,
              highestFrame);
  EXPECT_LT(lowest, -0.002f) << "starting to the right swings the picture left";
  EXPECT_LT(lowestFrame, 30);
  EXPECT_GT(highest, 0.002f) << "stopping swings it past the rest point";
  EXPECT_GT(highestFrame, lowestFrame);
}

TEST(FrameStep, FromHostTime) {
  struct Case {
    double now, last;
    float step;
  };
  for (const Case c : {Case{1.0, -1.0, 1.0f / 60}, Case{1.0, 1.0, 1.0f / 60}, Case{1.0, 2.0, 1.0f / 60},
                       Case{2.0, 1.0, 1.0f / 15}, Case{1.001, 1.0, 1.0f / 240},
                       Case{1.03, 1.0, static_cast<float>(1.03 - 1.0)}})
    EXPECT_EQ(passes::FrameStep(c.now, c.last), c.step) << c.now << " after " << c.last;
}

}  // namespace
