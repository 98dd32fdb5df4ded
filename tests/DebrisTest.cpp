// Debris through the real driver: which material runs, where pieces break off
// the moving outline, how they fly, fall, bounce and die, what survives a new
// render size, a pause and a new context, and what a failed allocation does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "debris/Materials.h"
#include "host/core/plugin/GlStateCheck.h"
#include "host/core/gl/ObjectCensus.h"
#include "host/core/media/SyntheticClip.h"
#include "tests/DebrisFixture.h"
#include "tests/DiscPicture.h"

namespace {

using fxtest::Piece;

constexpr int kSolid = 1, kWater = 3, kViscous = 4, kGasFire = 5;

TEST(DebrisMaterials, SelectionRoundsHalvesAwayFromZeroAndClamps) {
  struct Case {
    float value;
    int defaultRow, row;
  };
  for (const Case c : {Case{0.0f, 4, -1}, Case{0.49f, 4, -1}, Case{-0.49f, 4, -1}, Case{0.5f, 4, 4},
                       Case{1.0f, 4, 4}, Case{1.5f, 4, 0}, Case{2.0f, 4, 0}, Case{3.0f, 4, 1}, Case{11.0f, 4, 9},
                       Case{12.0f, 4, 9}, Case{1.0e9f, 4, 9}, Case{-0.5f, 4, 4}, Case{-1.6f, 7, 7},
                       Case{-1.0e9f, 2, 2}, Case{std::nanf(""), 4, -1}})
    EXPECT_EQ(debris::SelectMaterialRow(c.value, c.defaultRow), c.row) << c.value;
}

// Debris through Flintgale on the built-in clip, at a fixed clock.
class FlintgaleDebris : public fxtest::DebrisFixture {
 protected:
  FlintgaleDebris() : DebrisFixture(fxtest::kFlintgalePath) {}

  std::vector<float> Render(float material, float amount, int frames = 4) {
    Create(160, 90);
    frames_ = 0;  // the same host times for every run
    Set("Scope", 1.0f);
    Set("Material", material);
    Set("Debris", amount);
    for (int i = 0; i < frames; ++i) EXPECT_EQ(Frame(fxhost::SyntheticFrame(i, 160, 90, false)), FF_SUCCESS);
    return target_->ReadFloats();
  }
};

// No debris GL object: no 96 x 1 texture and no atlas.
int DebrisTextures() {
  int count = 0;
  const fxhost::ObjectCensus census = fxhost::TakeCensus();
  for (GLuint name : census.names[0]) {
    GLint width = 0, height = 0;
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    count += (width == 96 && height == 1) || (width == 384 && height == 256);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  return count;
}

TEST_F(FlintgaleDebris, NoneAndTooLittleDebrisDrawTheEffectAloneAutoIsSolid) {
  const std::vector<float> none = Render(0.0f, 1.0f);
  EXPECT_EQ(DebrisTextures(), 0) << "Material None makes no debris object";
  EXPECT_EQ(Render(3.0f, 0.001f), none) << "Debris at 0.001 is off";
  EXPECT_EQ(DebrisTextures(), 0);
  const std::vector<float> solid = Render(3.0f, 1.0f);
  EXPECT_EQ(DebrisTextures(), 10);
  EXPECT_NE(solid, none) << "pieces break off the walking figure";
  EXPECT_EQ(Render(1.0f, 1.0f), solid) << "Auto is Solid in Flintgale";
  EXPECT_NE(Render(2.0f, 1.0f), solid) << "Fragment looks different";
}

// Every material's programs compile and link on the driver and draw: over the
// walking figure its pieces change a good number of pixels against None's picture.
TEST_F(FlintgaleDebris, EveryMaterialDrawsPiecesOverTheEffect) {
  constexpr int kFrames = 8;
  const std::vector<float> none = Render(0.0f, 1.0f, kFrames);
  for (int row = 0; row < debris::kMaterialCount; ++row) {
    const std::vector<float> pieces = Render(static_cast<float>(row + 2), 1.0f, kFrames);
    int changed = 0;
    for (std::size_t p = 0; p < none.size(); p += 4) {
      float difference = 0.0f;
      for (std::size_t c = 0; c < 4; ++c) difference = std::max(difference, std::abs(pieces[p + c] - none[p + c]));
      changed += difference > 0.1f;
    }
    // The faintest, Light (row 6), changes some 45 pixels of 14400 here.
    EXPECT_GE(changed, 20) << "material row " << row;
  }
}

TEST_F(FlintgaleDebris, OutputStaysValidPremultipliedWithExtremeHostValues) {
  Create(160, 90);
  Set("Scope", 1.0f);
  Set("Material", 9.0f);  // Sparks
  Set("Debris", 5.0f);
  Set("Inertia", -3.0f);
  Set("Collide", 7.0f);
  double time = 0.0;
  for (int i = 0; i < 8; ++i) {
    time += i == 4 ? 1.0 : 1.0 / 60.0;  // a one-second stall
    instance_->SetTime(time);
    input_->Upload(fxhost::SyntheticFrame(i, 160, 90, false));
    ASSERT_EQ(instance_->Process({&*input_}, *target_), FF_SUCCESS);
    const std::vector<float> pixels = target_->ReadFloats();
    for (std::size_t p = 0; p < pixels.size(); p += 4) {
      const float a = pixels[p + 3];
      ASSERT_TRUE(a >= 0.0f && a <= 1.0f) << "frame " << i << " pixel " << p / 4;
      for (int c = 0; c < 3; ++c) ASSERT_TRUE(pixels[p + c] >= 0.0f && pixels[p + c] <= a) << "frame " << i;
    }
  }
}

// A disc moving across a transparent picture, keyed by alpha; the effect shows
// the input, so its output is opaque only inside the disc.
class DebrisSpawn : public fxtest::DebrisFixture {
 protected:
  static constexpr int kW = 160, kH = 90;

  void SetUp() override {
    DebrisFixture::SetUp();
    Restart();
  }

  void Restart() {
    Create(kW, kH);
    Set("Show", fxtest::kInput);
    Set("Scope", 1.0f);
    Set("Edge_Smooth", 0.0f);
    Set("Inertia", 0.0f);  // the effect output is the input, not displaced
    Set("Debris", 1.0f);
  }

  // Runs frames with the disc at `centre(frame)`; checks every piece in the
  // frame it spawns and returns those spawns.
  std::vector<Piece> Spawns(int frames, double (*centre)(int)) {
    std::vector<Piece> spawned;
    for (int f = 0; f < frames; ++f) {
      const double cx = centre(f);
      EXPECT_EQ(Frame(fxtest::Disc(kW, kH, cx)), FF_SUCCESS);
      const std::vector<Piece> pieces = ReadPieces();
      const std::vector<float> atlas = ReadAtlas();
      for (int i = 0; i < fxtest::kPieceCount; ++i) {
        const Piece& p = pieces[static_cast<std::size_t>(i)];
        if (p.spawned < 0.5f) continue;
        spawned.push_back(p);
        // Near the outline, where the effect drew something solid.
        const double dx = (p.x - cx) * kW / kH, dy = p.y - 0.5;
        const double fromCentre = std::sqrt(dx * dx + dy * dy);
        EXPECT_NEAR(fromCentre, 0.19, 0.05) << "piece " << i << " at " << p.x << ", " << p.y;
        EXPECT_EQ(p.life, 1.0f);
        // Its tile holds the picture around the spawn point: the disc's colour.
        const std::size_t centreTexel = ((i / 12) * 32 + 16) * 384 + (i % 12) * 32 + 16;
        const float* texel = &atlas[centreTexel * 4];
        EXPECT_GT(texel[3], 0.4f) << "piece " << i;
        EXPECT_NEAR(texel[0] / texel[3], 200.0f / 255.0f, 0.03f) << "piece " << i;
      }
    }
    return spawned;
  }
};

double Moving(int frame) { return 0.25 + frame * 0.01; }  // 0.6 frame widths a second
double Still(int) { return 0.5; }

TEST_F(DebrisSpawn, PiecesBreakOffOnlyTheMovingOpaqueOutline) {
  SetMaterialRow(kSolid);
  const std::vector<Piece> spawned = Spawns(30, Moving);
  EXPECT_GT(spawned.size(), 10u);
  for (const Piece& p : spawned) {
    EXPECT_GE(p.size, 0.012f * 0.4f);
    EXPECT_LE(p.size, 0.03f * 2.0f);
  }
}

TEST_F(DebrisSpawn, GasFireRises) {
  SetMaterialRow(kGasFire);
  const std::vector<Piece> spawned = Spawns(20, Moving);
  ASSERT_FALSE(spawned.empty());
  for (const Piece& p : spawned) {
    EXPECT_LE(p.gravity, -0.72f);
    EXPECT_GE(p.gravity, -1.08f);
  }
  // Once the disc stops, what is still alive drifts upward (turbulence
  // aside): nothing new breaks off a still body.
  for (int f = 0; f < 40; ++f) ASSERT_EQ(Frame(fxtest::Disc(kW, kH, Moving(19))), FF_SUCCESS);
  int alive = 0, rising = 0;
  for (const Piece& p : ReadPieces())
    if (p.life > 0.0f) ++alive, rising += p.vy > 0.0f;
  EXPECT_GT(alive, 0);
  EXPECT_GE(rising, alive * 3 / 4) << rising << " of " << alive;
}

TEST_F(DebrisSpawn, AStillDiscOnlyDripsWaterAndViscous) {
  struct Case {
    int row;
    bool drips;
  };
  for (const Case c : {Case{kSolid, false}, Case{kWater, true}, Case{kViscous, true}}) {
    Restart();
    SetMaterialRow(c.row);
    const std::vector<Piece> spawned = Spawns(40, Still);
    EXPECT_EQ(!spawned.empty(), c.drips) << "row " << c.row;
    for (const Piece& p : spawned) {
      EXPECT_EQ(p.vx, 0.0f) << "a drip falls straight";
      EXPECT_EQ(p.vy, -0.05f);
      EXPECT_LT(p.y, 0.43f) << "off the underside";
    }
  }
}

TEST_F(DebrisSpawn, FullFrameNeverSpawns) {
  SetMaterialRow(kSolid);
  Set("Scope", 0.0f);
  for (int f = 0; f < 20; ++f) {
    ASSERT_EQ(Frame(fxtest::Disc(kW, kH, Moving(f))), FF_SUCCESS);
    for (const Piece& p : ReadPieces()) ASSERT_EQ(p.life, 0.0f) << "frame " << f;
  }
}

// Known pieces seeded into the state; Full Frame, so nothing spawns and the
// body is everywhere without an outline to collide with.
class DebrisFlight : public fxtest::DebrisFixture {
 protected:
  void SetUp() override {
    DebrisFixture::SetUp();
    Create(64, 36);
    Configure();
    ASSERT_EQ(Frame(Picture()), FF_SUCCESS);  // makes the stores
  }

  void Configure() {
    Set("Scope", 0.0f);
    Set("Debris", 1.0f);
    Set("Inertia", 0.0f);
    SetMaterialRow(kSolid);
  }

  static fxhost::Image Picture() { return fxtest::Grey(64, 36, 128, 255); }

  Piece Falling(float x, float y, float vx, float vy) {
    Piece p;
    p.x = x, p.y = y, p.vx = vx, p.vy = vy;
    p.life = 1.0f, p.gravity = 4.9f, p.size = 0.02f, p.lifeFactor = 1.4f, p.z = 0.5f;
    return p;
  }

  Piece Run(const Piece& start, int frames) {
    Seed(0, start);
    for (int f = 0; f < frames; ++f) EXPECT_EQ(Frame(Picture()), FF_SUCCESS);
    return ReadPieces()[0];
  }
};

TEST_F(DebrisFlight, ASlowBounceSettlesFlatAFastOneRebounds) {
  const float floorLine = 0.03f + 0.02f * 0.5f;
  Piece slow = Falling(0.5f, floorLine + 0.001f, 0.2f, -0.1f);
  slow.tilt = 0.5f;
  for (int f = 0; f < 30; ++f) slow = Run(slow, 1);
  EXPECT_FLOAT_EQ(slow.y, floorLine);
  EXPECT_EQ(slow.vy, 0.0f) << "settled";
  EXPECT_LT(std::abs(slow.vx), 0.01f) << "friction stops the slide";
  EXPECT_NEAR(slow.tilt, 0.0f, 1e-3) << "lies flat";

  const Piece fast = Run(Falling(0.5f, floorLine + 0.001f, 0.0f, -2.0f), 1);
  EXPECT_FLOAT_EQ(fast.y, floorLine);
  EXPECT_NEAR(fast.vy, 2.0f * 0.45f, 0.1f) << "bounces with Solid's restitution";
}

TEST_F(DebrisFlight, WithoutCollisionsPiecesLeaveTheFrameAndDie) {
  struct Case {
    float collide;
    bool alive;
  };
  for (const Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
    Set("Collide", c.collide);
    const Piece p = Run(Falling(0.05f, 0.5f, -3.0f, 0.0f), 10);
    EXPECT_EQ(p.life > 0.0f, c.alive) << "Collide " << c.collide << ", x " << p.x;
    if (c.alive) {
      EXPECT_GE(p.x, 0.0f);
    }
  }
}

TEST_F(DebrisFlight, APieceThrownAboveTheFrameDies) {
  Piece up = Falling(0.5f, 1.34f, 0.0f, 3.0f);
  EXPECT_EQ(Run(up, 1).life, 0.0f);
  up.y = 1.2f;
  EXPECT_GT(Run(up, 1).life, 0.0f);
}

TEST_F(DebrisFlight, PiecesSurviveARenderSizeChangeAndAPauseButNotANewContext) {
  const Piece start = Falling(0.5f, 0.8f, 0.1f, 0.0f);
  const Piece one = Run(start, 1);
  Set("Render_Scale", 3.0f);  // 50%: a new effect target
  const Piece two = Run(one, 1);
  EXPECT_LT(two.life, one.life);
  EXPECT_GT(two.life, one.life - 0.02f) << "one frame of life, not a new piece";
  EXPECT_LT(two.y, one.y) << "still falling";

  Set("Debris", 0.0f);
  for (int f = 0; f < 3; ++f) ASSERT_EQ(Frame(Picture()), FF_SUCCESS);
  const Piece paused = ReadPieces()[0];
  EXPECT_EQ(paused.life, two.life) << "debris off leaves the pieces as they were";
  EXPECT_EQ(paused.y, two.y);
  Set("Debris", 1.0f);
  ASSERT_EQ(Frame(Picture()), FF_SUCCESS);
  EXPECT_LT(ReadPieces()[0].y, two.y) << "and they carry on";

  instance_.reset();  // the host takes the context away and gives it back
  Instantiate();
  Configure();
  ASSERT_EQ(Frame(Picture()), FF_SUCCESS);
  for (const Piece& p : ReadPieces()) EXPECT_EQ(p.life, 0.0f);
}

TEST_F(DebrisFlight, APartlyMadeSetIsReleasedAndMadeAgainNextFrame) {
  instance_.reset();
  Instantiate();
  Configure();
  Set("Show", fxtest::kInput);
  const FFGLViewportStruct viewport{0, 0, 64, 36};
  // Eight analysis targets, the effect target and the tile list, then four of
  // the ten debris stores: debris is off, the frame is drawn as without it.
  Set("Fail_After", 14);
  ASSERT_EQ(Frame(Picture()), FF_SUCCESS);
  EXPECT_NEAR(Centre()[0], 128.0f / 255.0f, 1e-6) << "the effect alone";
  EXPECT_EQ(DebrisTextures(), 0) << "nothing of the partial set is kept";
  EXPECT_TRUE(fxhost::CheckGlState({target_->Name(), viewport}).empty());

  Set("Fail_After", -1);
  ASSERT_EQ(Frame(Picture()), FF_SUCCESS);
  EXPECT_EQ(DebrisTextures(), 10);
  Seed(0, Falling(0.5f, 0.8f, 0.0f, 0.0f));
  ASSERT_EQ(Frame(Picture()), FF_SUCCESS);
  EXPECT_GT(ReadPieces()[0].life, 0.9f) << "the new set runs";
  EXPECT_TRUE(fxhost::CheckGlState({target_->Name(), viewport}).empty()) << "a debris frame hands the state back";
  const fxhost::ObjectCensus steady = fxhost::TakeCensus();
  ASSERT_EQ(Frame(Picture()), FF_SUCCESS);
  EXPECT_TRUE(fxhost::Compare(steady, fxhost::TakeCensus()).Empty()) << "a steady debris frame makes nothing";
}

}  // namespace
