// The title card under hosts that leave the state of their own drawing behind:
// a pixel store set for the host's own uploads, sampler objects on the units the
// brand textures use. Its first frame (the text and the logo uploaded, then drawn)
// must equal the one under a careful host, pixel for pixel.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/core/media/ImageIO.h"
#include "host/core/plugin/CarelessHost.h"
#include "tests/FieldsFixture.h"

namespace {

using fxhost::HostLeftovers;

constexpr int kWidth = 320, kHeight = 180;

class TitleCardHostState : public fxtest::FieldsFixture {
 protected:
  TitleCardHostState() : FieldsFixture(fxtest::kTitleCardPath) {}

  void SetUp() override {
    FieldsFixture::SetUp();
    Create(kWidth, kHeight);
    instance_.reset();
    input_->Upload(fxtest::Grey(kWidth, kHeight, 60));
    // Of odd size, so that its rows are aligned to no more than 4 bytes.
    logo_ = std::filesystem::path(::testing::TempDir()) /
            ("title_card_logo_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png");
    fxhost::Image logo = fxtest::Filled(61, 35, {0, 255, 0, 255});
    for (int x = 0; x < 61; ++x) logo.Pixel(x, x % 35)[0] = 255;  // a diagonal, to show a skewed upload
    fxhost::WritePng(logo_.string(), logo);
  }
  void TearDown() override { std::filesystem::remove(logo_); }

  // A new instance's first frame with `leftovers` in place for every call: two
  // lines beside a logo, read back the careful way.
  std::vector<float> FirstFrame(const HostLeftovers& leftovers) {
    const FFGLViewportStruct viewport{0, 0, kWidth, kHeight};
    instance_.emplace(host_, viewport, target_->Name(), leftovers);
    const std::string text = "Opening night\nStage two";
    const std::string logo = logo_.string();
    EXPECT_EQ(instance_->SetParamText(host_.ParameterIndex("Text"), text.c_str()), FF_SUCCESS);
    EXPECT_EQ(instance_->SetParamText(host_.ParameterIndex("Logo"), logo.c_str()), FF_SUCCESS);
    instance_->SetTime(0.5);
    EXPECT_EQ(instance_->Process({&*input_}, *target_), FF_SUCCESS);
    fxhost::SetDefaultGlState({target_->Name(), viewport});
    instance_.reset();
    return target_->ReadFloats();
  }

  static int DifferingValues(const std::vector<float>& a, const std::vector<float>& b) {
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
    return differing;
  }

  std::filesystem::path logo_;
};

HostLeftovers UnpackRowLength(GLint rowLength) {
  HostLeftovers leftovers;
  leftovers.unpack.rowLength = rowLength;
  return leftovers;
}

TEST_F(TitleCardHostState, TheHostsPixelStoreAndSamplersChangeNothing) {
  const std::vector<float> careful = FirstFrame({});
  const fxhost::CarelessHost careless;
  HostLeftovers skipRows;
  skipRows.unpack.skipRows = 512;
  HostLeftovers sampler;
  sampler.sampler = careless.Leftovers().sampler;  // mipmapped minification, on units 0 to 15
  const struct {
    const char* what;
    HostLeftovers leftovers;
  } cases[] = {
      {"unpack row length 2049", UnpackRowLength(2049)},
      {"unpack skip rows 512", skipRows},
      {"a sampler object on every unit", sampler},
      {"all a careless host leaves", careless.Leftovers()},
  };
  for (const auto& c : cases) EXPECT_EQ(DifferingValues(FirstFrame(c.leftovers), careful), 0) << c.what;
}

// A row length of 16384 made the text upload read far beyond the text's pixels.
TEST_F(TitleCardHostState, AHostRowLengthBeyondTheTextIsNoCrash) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, a context of its own
  const std::vector<float> careful = FirstFrame({});
  EXPECT_EXIT(std::exit(DifferingValues(FirstFrame(UnpackRowLength(16384)), careful) == 0 ? 0 : 1),
              ::testing::ExitedWithCode(0), "");
}

}  // namespace
