// Programs shared by the instances of one GL context: two instances of each
// effect (Flintgale and the examples) drawing by turns at different sizes,
// settings, texts and logos give the pixels each gives alone, the
// last release deletes every program, two contexts each get their own; and the
// debris programs, made only for the material in use, switch debris off for
// one instance when they fail.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "debris/Materials.h"
#include "ffgl/ffglex/SharedPrograms.h"
#include "host/core/plugin/HostInstance.h"
#include "host/core/gl/ObjectCensus.h"
#include "host/core/media/ImageIO.h"
#include "host/core/media/SyntheticClip.h"
#include "platform/Platform.h"
#include "tests/DrawnInstance.h"
#include "tests/FieldsFixture.h"
#include "tests/GlTestEnvironment.h"
#include "tests/PluginPaths.h"

namespace {

constexpr std::size_t kPrograms = 5;  // the census's kinds, in its order

std::size_t ProgramCount() { return fxhost::TakeCensus().names[kPrograms].size(); }

using fxtest::Drawn;
using fxtest::Look;

// Two looks of one plug-in that differ in every way they can.
struct LookPair {
  const char* name;
  const char* plugin;
  Look a, b;
};

// Test names carry the pair's name; this keeps gtest from printing its bytes too.
void PrintTo(const LookPair& pair, std::ostream* out) { *out << pair.name; }

const Look kLookA{64, 36, {{"Speed", 2.0f}, {"Rainbow", 0.0f}}};
const Look kLookB{80, 30, {{"Density", 0.9f}, {"Size", 0.12f}, {"Render_Scale", 3.0f}}};

const LookPair kLookPairs[] = {
    {"Flintgale", fxtest::kFlintgalePath, kLookA, kLookB},
    {"EchoPaint", fxtest::kEchoPaintPath, {64, 36, {{"Echoes", 1.0f}, {"Hue", 0.3f}}},
     {80, 30, {{"Glow", 1.5f}, {"Paint", 0.2f}, {"Paint_Fade", 0.95f}}}},
    {"TitleCard", fxtest::kTitleCardPath,
     {64, 36, {{"Align", 0.0f}, {"Bold", 0.5f}, {"Text_Size", 0.2f}}, {{"Text", "First\nlook"}}, {{{255, 0, 0, 255}}}},
     {80, 30, {{"Logo_Place", 3.0f}, {"Logo_Size", 2.0f}, {"Text_Y", -0.2f}}, {{"Text", "Other"}}, {{{0, 0, 128, 128}}}}},
};

class SharedPrograms : public ::testing::TestWithParam<LookPair> {
 protected:
  SharedPrograms() : library_(GetParam().plugin) {}

  void SetUp() override {
    platform::SetEnv("FX_CLOCK", "host");
    // The title card's text and logo from the frame after they are set, whichever
    // instance draws first.
    platform::SetEnv("FX_BRAND_WAIT_FOR_LOAD", "1");
    host_.Initialise();
    folder_ = std::filesystem::path(::testing::TempDir()) / (std::string("shared_programs_") + GetParam().name);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::vector<std::vector<float>> Alone(const Look& look, int frames) {
    return fxtest::DrawnAlone(host_, look, frames, folder_);
  }

  fxhost::GlContext& gl_ = fxtest::SharedGlContext();
  fxhost::PluginLibrary library_;
  fxhost::PluginHost host_{library_};
  std::filesystem::path folder_;
};

INSTANTIATE_TEST_SUITE_P(Effects, SharedPrograms, ::testing::ValuesIn(kLookPairs),
                         [](const ::testing::TestParamInfo<LookPair>& row) { return std::string(row.param.name); });

TEST_P(SharedPrograms, TwoInstancesByTurnsDrawAsEachAloneAndTheLastReleaseDeletesThem) {
  const Look& lookA = GetParam().a;
  const Look& lookB = GetParam().b;
  const fxhost::ObjectCensus baseline = fxhost::TakeCensus();
  const auto aloneA = Alone(lookA, 4);
  const auto aloneB = Alone(lookB, 6);
  EXPECT_TRUE(fxhost::Compare(baseline, fxhost::TakeCensus()).Empty());

  std::optional<Drawn> a(std::in_place, host_, lookA, folder_);
  const std::size_t programsOfOne = ProgramCount() - baseline.names[kPrograms].size();
  std::optional<Drawn> b(std::in_place, host_, lookB, folder_);
  EXPECT_EQ(ProgramCount() - baseline.names[kPrograms].size(), programsOfOne) << "the second compiles nothing";
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(a->Frame(k) == aloneA[static_cast<std::size_t>(k)]) << "A, frame " << k;
    EXPECT_TRUE(b->Frame(k) == aloneB[static_cast<std::size_t>(k)]) << "B, frame " << k;
  }
  a.reset();
  for (int k = 4; k < 6; ++k) EXPECT_TRUE(b->Frame(k) == aloneB[static_cast<std::size_t>(k)]) << "B alone, frame " << k;
  b.reset();
  EXPECT_EQ(fxhost::Describe(fxhost::Compare(baseline, fxhost::TakeCensus())), "no change");
}

// A second context shares nothing with the first: its instance compiles its own
// programs, draws the same pictures, and takes them away with it.
class SharedProgramsPerContext : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetEnv("FX_CLOCK", "host");
    host_.Initialise();
  }

  fxhost::GlContext& gl_ = fxtest::SharedGlContext();
  fxhost::PluginLibrary library_{fxtest::kFlintgalePath};
  fxhost::PluginHost host_{library_};
};

TEST_F(SharedProgramsPerContext, EachContextHasItsOwn) {
  std::optional<Drawn> first(std::in_place, host_, kLookA);
  const std::vector<float> firstPicture = first->Frame(0);
  {
    const fxhost::GlContext second;  // current from here on
    const fxhost::ObjectCensus empty = fxhost::TakeCensus();
    {
      Drawn other(host_, kLookA);
      EXPECT_GT(ProgramCount(), empty.names[kPrograms].size());
      EXPECT_TRUE(other.Frame(0) == firstPicture);
    }
    EXPECT_TRUE(fxhost::Compare(empty, fxhost::TakeCensus()).Empty());
  }
  gl_.MakeCurrent();
  EXPECT_TRUE(first->Frame(0) == firstPicture) << "the first context's instance draws on";
  first.reset();
}

class DebrisPrograms : public fxtest::FieldsFixture {
 protected:
  void SetUp() override {
    FieldsFixture::SetUp();
    Create(64, 36);
    Set("Scope", 1.0f);
    Set("Debris", 1.0f);
  }

  // The Material option's value for a row; 0 is None.
  static float Material(int row) { return static_cast<float>(row + 2); }
  static int Shape(int row) { return debris::MaterialRow(row).mShape; }

  bool DebrisRan() { return instance_->GetParam(host_.ParameterIndex("Debris_S0")) != 0.0f; }
};

TEST_F(DebrisPrograms, MadeOnlyForTheShapeInUse) {
  Set("Material", 0.0f);
  ASSERT_EQ(Frame(fxhost::SyntheticFrame(0, 64, 36, false)), FF_SUCCESS);
  const std::size_t without = ProgramCount();

  // The first material with debris: simulation, atlas, looks, tile list, the
  // empty tiles' program and its shape's.
  int row = 0;
  Set("Material", Material(row));
  ASSERT_EQ(Frame(fxhost::SyntheticFrame(1, 64, 36, false)), FF_SUCCESS);
  EXPECT_TRUE(DebrisRan());
  EXPECT_EQ(ProgramCount(), without + 6);

  std::vector<int> shapes{Shape(row)};
  for (row = 1; row < debris::kMaterialCount; ++row) {
    const bool newShape = std::find(shapes.begin(), shapes.end(), Shape(row)) == shapes.end();
    const std::size_t before = ProgramCount();
    Set("Material", Material(row));
    ASSERT_EQ(Frame(fxhost::SyntheticFrame(row + 1, 64, 36, false)), FF_SUCCESS);
    EXPECT_EQ(ProgramCount(), before + (newShape ? 1 : 0)) << "material row " << row;
    if (newShape) shapes.push_back(Shape(row));
  }
}

// Where the driver links in the background, debris sits out the frames before
// its programs are reported linked, and runs from the first frame after.
class DebrisLinking : public DebrisPrograms {
 protected:
  void SetUp() override {
    FieldsFixture::SetUp();
    platform::SetEnv("FX_DEBRIS_WAIT_FOR_LINK", "0");
    if (!ffglex::ParallelCompileAvailable()) GTEST_SKIP() << "the driver links in the foreground only";
    baseline_ = fxhost::TakeCensus();
    Create(64, 36);
    Set("Scope", 1.0f);
    Set("Debris", 1.0f);
  }
  void TearDown() override { platform::SetEnv("FX_DEBRIS_WAIT_FOR_LINK", "1"); }

  void FrameWithout(int k) {
    ASSERT_EQ(Frame(fxhost::SyntheticFrame(k, 64, 36, false)), FF_SUCCESS);
    EXPECT_FALSE(DebrisRan()) << "frame " << k << " waited for a link";
  }

  fxhost::ObjectCensus baseline_;
};

TEST_F(DebrisLinking, SitsOutUntilTheLinkIsDoneEvenAcrossAMaterialSwitch) {
  int otherShape = 0;
  while (Shape(otherShape) == Shape(1)) ++otherShape;
  Set("Material", Material(1));
  Set("Hold_Links", 3.0f);
  platform::StandardErrorCapture log;
  FrameWithout(0);
  Set("Material", Material(otherShape));  // its render program starts while the others are pending
  FrameWithout(1);
  FrameWithout(2);
  ASSERT_EQ(Frame(fxhost::SyntheticFrame(3, 64, 36, false)), FF_SUCCESS);
  EXPECT_TRUE(DebrisRan()) << "the frame after the link is reported done";
  EXPECT_EQ(log.Finish(), "");
  Set("Material", Material(1));
  ASSERT_EQ(Frame(fxhost::SyntheticFrame(4, 64, 36, false)), FF_SUCCESS);
  EXPECT_TRUE(DebrisRan()) << "the first material's program linked meanwhile";
}

TEST_F(DebrisLinking, AnInstanceReleasedWhileItsProgramsLinkLeavesNothing) {
  Set("Material", Material(5));
  Set("Hold_Links", 5.0f);
  FrameWithout(0);
  FrameWithout(1);
  instance_.reset();
  target_.reset();
  input_.reset();
  EXPECT_EQ(fxhost::Describe(fxhost::Compare(baseline_, fxhost::TakeCensus())), "no change");
}

TEST_F(DebrisPrograms, AFailedLinkSwitchesDebrisOffForThatInstanceOnly) {
  Set("Material", Material(1));
  Set("Fail_Links_After", 0.0f);
  platform::StandardErrorCapture log;  // the host's log function writes there
  for (int k = 0; k < 3; ++k) {
    ASSERT_EQ(Frame(fxhost::SyntheticFrame(k, 64, 36, false)), FF_SUCCESS);
    EXPECT_FALSE(DebrisRan());
  }
  const std::string text = log.Finish();
  const std::string message = "Debris is off for this instance";
  ASSERT_NE(text.find(message), std::string::npos) << text;
  EXPECT_EQ(text.find(message, text.find(message) + 1), std::string::npos) << "one message: " << text;

  fxhost::HostFramebuffer otherTarget(64, 36);
  fxhost::HostInstance other(host_, {0, 0, 64, 36}, otherTarget.Name());
  fxhost::Require(other.SetParam("Scope", 1.0f), "Scope");
  fxhost::Require(other.SetParam("Debris", 1.0f), "Debris");
  fxhost::Require(other.SetParam("Material", Material(1)), "Material");
  fxhost::Require(other.Process({&*input_}, otherTarget), "frame of the other instance");
  EXPECT_NE(other.GetParam(host_.ParameterIndex("Debris_S0")), 0.0f) << "the other instance has debris";
  ASSERT_EQ(Frame(fxhost::SyntheticFrame(3, 64, 36, false)), FF_SUCCESS);
  EXPECT_FALSE(DebrisRan()) << "and the first stays without";
}

}  // namespace
