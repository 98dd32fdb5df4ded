// The body physics field through a test effect that shows it: warm-up, rest,
// a disc moving at a known speed, the velocity and displacement bounds,
// Inertia 0, the spring's displacement against acceleration and its ringing,
// and the frame-step rules.

#include <algorithm>
#include <cmath>
#include <vector>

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

// A disc swept back and forth across the frame at 6 uv/s, turning every six
// frames: the measured velocity stays within its bound. Without inertia the
// spring gets no drive; at the strongest Inertia the drive would carry the
// displacement far past its bound, so it must reach the bound and never pass.
TEST_F(Physics, HardSweepStaysWithinTheVelocityAndDisplacementBounds) {
  struct Phase {
    float inertia;
    float leastDisplacement, mostDisplacement;
  };
  // The bound 0.08 as stored in 16-bit float is 0.0800171.
  constexpr float kBound = 0.0801f;
  int frame = 0;
  for (const Phase phase : {Phase{0.0f, 0.0f, 0.0f}, Phase{2.0f, 0.07f, kBound}}) {
    SCOPED_TRACE(testing::Message() << "Inertia " << phase.inertia);
    Set("Inertia", phase.inertia);
    float fastest = 0, displacement = 0;
    for (int i = 0; i < 24; ++i, ++frame) {
      const int step = frame % 12;
      ASSERT_EQ(Frame(Disc(0.2 + 0.1 * std::min(step, 12 - step))), FF_SUCCESS);
      const std::vector<float> field = target_->ReadFloats();
      for (std::size_t p = 0; p < field.size(); p += 4) {
        fastest = std::max({fastest, std::abs(field[p]), std::abs(field[p + 1])});
        displacement = std::max({displacement, std::abs(field[p + 2]), std::abs(field[p + 3])});
      }
    }
    std::printf("Inertia %.0f: fastest %.3f, largest displacement %.5f\n", phase.inertia, fastest,
                displacement);
    EXPECT_LE(fastest, 4.0f);
    EXPECT_GT(fastest, 0.5f);
    EXPECT_GE(displacement, phase.leastDisplacement);
    EXPECT_LE(displacement, phase.mostDisplacement);
  }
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

// The spring of one texel, stepped as the physics pass does every frame from
// the body velocity it measured: the acceleration drives a damped spring
// (stiffness 101, damping ratio 0.35) against it, integrated semi-implicitly.
struct SpringReference {
  static constexpr double kStiffness = 101.0;
  const double damping = 2.0 * 0.35 * std::sqrt(kStiffness);
  double inertia, velocity = 0, springVelocity = 0, displacement = 0;

  double Step(double measuredVelocity, double dt) {
    const double acceleration = std::clamp((measuredVelocity - velocity) / dt, -6.0, 6.0);
    velocity = measuredVelocity;
    springVelocity +=
        (-kStiffness * displacement - damping * springVelocity - 3.0 * inertia * acceleration) * dt;
    displacement = std::clamp(displacement + springVelocity * dt, -0.08, 0.08);
    return displacement;
  }
};

// A disc starts moving right, keeps its speed, then stops. At the texel where
// it stops, the displacement swings, rings and settles as the spring stepped
// on the CPU from the velocity the field measured there: same values within
// what 16-bit storage loses, crossing the rest point on the same frames. A
// slow enough disc keeps the swing inside the bound, so this is the spring's
// own timing and size.
TEST_F(Physics, DisplacementRingsAsTheSpringDrivenByTheMeasuredVelocity) {
  constexpr double kStep = 1.0f / 60;  // the fixture's host step
  constexpr double kSpeed = 0.25;      // uv per second
  constexpr int kMoving = 30, kFrames = 64;
  double cx = 0.3;
  const int x = static_cast<int>((cx + kSpeed * kStep * kMoving) * kWidth);
  for (int i = 0; i < 4; ++i) ASSERT_EQ(Frame(Disc(cx)), FF_SUCCESS);  // at rest, warmed up
  SpringReference spring{.inertia = 1.0};
  std::vector<int> crossings, expectedCrossings;
  double lastMeasured = 0, lastExpected = 0, largest = 0, worst = 0;
  int worstFrame = 0;
  for (int i = 0; i < kFrames; ++i) {
    if (i < kMoving) cx += kSpeed * kStep;
    ASSERT_EQ(Frame(Disc(cx)), FF_SUCCESS);
    const auto field = Pixel(x, kHeight / 2);
    const double expected = spring.Step(field[0], kStep);
    if (std::abs(field[2] - expected) > worst) worst = std::abs(field[2] - expected), worstFrame = i;
    largest = std::max(largest, std::abs(expected));
    if (field[2] * lastMeasured < 0) crossings.push_back(i);
    if (expected * lastExpected < 0) expectedCrossings.push_back(i);
    lastMeasured = field[2], lastExpected = expected;
  }
  std::printf("largest displacement %.4f, off the reference by at most %.5f (frame %d); crossings at frames",
              largest, worst, worstFrame);
  for (std::size_t c = 0; c < crossings.size(); ++c)
    std::printf(" %d (%d)", crossings[c], c < expectedCrossings.size() ? expectedCrossings[c] : -1);
  std::printf("\n");
  EXPECT_LT(worst, 0.0015) << "at frame " << worstFrame;
  EXPECT_LT(largest, 0.07) << "the swing must stay clear of the bound";
  ASSERT_EQ(crossings.size(), expectedCrossings.size());
  for (std::size_t c = 0; c < crossings.size(); ++c)
    EXPECT_NEAR(crossings[c], expectedCrossings[c], 1) << "crossing " << c;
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
