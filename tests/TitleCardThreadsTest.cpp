// The title card while a host's UI thread sets its text and logo and the render
// thread draws, and its worker, which lays out texts and decodes logos off the
// render thread: every frame shows a text and a logo that were set, a new logo
// shows once decoded and the old one until then, an instance released while a
// decode runs neither waits for it nor leaves anything behind, and the frames
// after FF_DEINITIALISE (which stops the worker) still show what was asked for.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "LogoFile.h"
#include "host/core/gl/ObjectCensus.h"
#include "tests/TitleCardFixture.h"

namespace {

using fxtest::Filled;
using fxtest::Grey;

constexpr int kWidth = 160, kHeight = 90;
// The worker reads and decodes at its own pace, however fast frames draw (a
// sanitizer build decodes a large logo for seconds while a frame takes
// milliseconds): a wait for what it hands over is bounded by the clock, generously,
// not by a count of frames.
constexpr std::chrono::seconds kLongestWait{120};

bool StillWaiting(std::chrono::steady_clock::time_point since) {
  return std::chrono::steady_clock::now() - since < kLongestWait;
}

class TitleCardThreads : public fxtest::TitleCardFixture {
 protected:
  void SetUp() override {
    TitleCardFixture::SetUp();
    platform::SetEnv("FX_BRAND_WAIT_FOR_LOAD", "0");  // the frames never wait for the worker
    Create(kWidth, kHeight);
  }

  std::vector<float> Draw() {
    EXPECT_EQ(Frame(Grey(kWidth, kHeight, 0)), FF_SUCCESS);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return target_->ReadFloats();
  }

  // What each text with each logo looks like, from an instance whose frames wait
  // for its worker; in the order texts × logos.
  std::vector<std::vector<float>> Looks(const std::vector<std::string>& texts, const std::vector<std::string>& logos) {
    platform::SetEnv("FX_BRAND_WAIT_FOR_LOAD", "1");
    const fxhost::HostFramebuffer target(kWidth, kHeight, fxhost::PixelFormat::Rgba32F);
    fxhost::HostInstance waiting(host_, {0, 0, kWidth, kHeight}, target.Name());
    platform::SetEnv("FX_BRAND_WAIT_FOR_LOAD", "0");
    input_->Upload(Grey(kWidth, kHeight, 0));
    std::vector<std::vector<float>> looks;
    for (const std::string& text : texts)
      for (const std::string& logo : logos) {
        fxhost::Require(waiting.SetParamText(host_.ParameterIndex("Text"), text.c_str()), "Text");
        fxhost::Require(waiting.SetParamText(host_.ParameterIndex("Logo"), logo.c_str()), "Logo");
        fxhost::Require(waiting.Process({&*input_}, target), "frame");
        looks.push_back(target.ReadFloats());
      }
    return looks;
  }

  static bool Centred(const std::vector<float>& picture, std::array<float, 4> colour) {
    const std::size_t at = (static_cast<std::size_t>(kHeight / 2) * kWidth + kWidth / 2) * 4;
    for (std::size_t c = 0; c < 4; ++c)
      if (std::abs(picture[at + c] - colour[c]) > 0.02f) return false;
    return true;
  }
};

// The UI thread sets text and logo as fast as a user could never type while the
// render thread draws: each frame is exactly one of the pictures a pair of them
// makes, and the last pair set is what the frames come to show.
TEST_F(TitleCardThreads, EveryFrameShowsATextAndALogoThatWereSet) {
  const std::vector<std::string> texts = {"A", "BB\nCC", "DDD\nEEE\nFFF", "A wider line"};
  const std::vector<std::string> logos = {"", WriteLogo(Filled(32, 32, {255, 0, 0, 255})),
                                          WriteLogo(Filled(48, 24, {0, 0, 255, 255}))};
  const std::vector<std::vector<float>> looks = Looks(texts, logos);
  for (std::size_t i = 0; i < looks.size(); ++i)
    for (std::size_t j = 0; j < i; ++j) ASSERT_TRUE(looks[i] != looks[j]) << "pairs " << i << " and " << j << " look alike";

  const auto showsAfterAWhile = [&](const std::vector<float>& look) {
    const auto start = std::chrono::steady_clock::now();
    bool shown = false;
    while (!(shown = Draw() == look) && StillWaiting(start)) {
    }
    return shown;
  };
  SetText("Text", texts[0]);
  SetText("Logo", logos[0]);
  ASSERT_TRUE(showsAfterAWhile(looks[0])) << "the first pair never showed";

  const FFUInt32 textIndex = host_.ParameterIndex("Text"), logoIndex = host_.ParameterIndex("Logo");
  std::atomic<bool> drawing{true};
  std::atomic<int> sets{0}, wrongAnswers{0};
  std::thread ui([&] {
    for (std::size_t i = 0; drawing; ++i) {
      const std::string& text = texts[i % texts.size()];
      if (instance_->SetParamText(textIndex, text.c_str()) != FF_SUCCESS) ++wrongAnswers;
      if (i % 3 == 0 && instance_->SetParamText(logoIndex, logos[i / 3 % logos.size()].c_str()) != FF_SUCCESS)
        ++wrongAnswers;
      if (instance_->GetParamText(textIndex) != text) ++wrongAnswers;  // only this thread sets it
      ++sets;
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  });
  for (int frame = 0; frame < 24; ++frame) {
    const std::vector<float> picture = Draw();
    EXPECT_TRUE(std::find(looks.begin(), looks.end(), picture) != looks.end()) << "frame " << frame;
  }
  drawing = false;
  ui.join();
  EXPECT_EQ(wrongAnswers, 0);
  EXPECT_GT(sets, 24) << "the sets ran alongside the frames";

  SetText("Text", texts[2]);
  SetText("Logo", logos[1]);
  EXPECT_TRUE(showsAfterAWhile(looks[2 * logos.size() + 1])) << "the last pair set never showed";
}

// Frames go on with the old logo (or none) while the new one is decoded, and show
// the new one from then on. The frame that asks cannot have it yet: the worker
// has not even read the file by the time that frame draws.
TEST_F(TitleCardThreads, ANewLogoShowsOnceDecodedAndTheOldOneUntilThen) {
  SetText("Text", "");
  Set("Logo_Place", 6);  // centre
  const std::array<float, 4> none{0, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  const struct {
    const char* what;
    fxhost::Image picture;
    std::array<float, 4> before, after;
  } steps[] = {
      {"none, then a green logo", Filled(64, 64, {0, 255, 0, 255}), none, green},
      {"the green logo, then a large blue one", Filled(1024, 1024, {0, 0, 255, 255}), green, blue},
  };
  for (const auto& step : steps) {
    SetLogo(step.picture);
    ASSERT_TRUE(Centred(Draw(), step.before)) << step.what << ": the frame that asks";
    const auto start = std::chrono::steady_clock::now();
    int frames = 1;
    std::vector<float> picture = Draw();
    for (; !Centred(picture, step.after) && StillWaiting(start); ++frames) {
      ASSERT_TRUE(Centred(picture, step.before)) << step.what << ": frame " << frames << " shows neither";
      picture = Draw();
    }
    ASSERT_TRUE(Centred(picture, step.after)) << step.what << ": the new logo never showed";
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(Centred(Draw(), step.after)) << step.what << ": and stays";
  }
}

// DEINSTANTIATE_GL while the worker decodes a large logo: the release does not
// wait for the decode, which cannot stop half-way (the worker finishes it on its
// own and frees the picture: the leak checker of the sanitizer build watches
// that), every GL object of the instance is gone, and the next instance draws.
TEST_F(TitleCardThreads, AReleaseWhileALogoIsDecodedNeitherWaitsNorLeavesAnythingBehind) {
  // A pattern takes the decoder longer than a plain colour: far longer than the
  // rest of the frame that asks for it, or than a release.
  fxhost::Image pattern(4096, 2048);
  for (int y = 0; y < pattern.height; ++y)
    for (int x = 0; x < pattern.width; ++x) {
      const auto level = static_cast<std::uint8_t>((x ^ y) * 2654435761u >> 24);
      const std::uint8_t blue[4] = {0, 0, static_cast<std::uint8_t>(level | 0x80), 255};
      std::copy_n(blue, 4, pattern.Pixel(x, y));
    }
  const std::string large = WriteLogo(pattern);
  // What reading and decoding the file takes on this machine in this build: the
  // plug-in's own code, which the tests are built with too.
  const auto decodeStart = std::chrono::steady_clock::now();
  std::string why;
  ASSERT_TRUE(title_card::LoadLogo(large, why)) << why;
  const std::chrono::duration<double, std::milli> decode = std::chrono::steady_clock::now() - decodeStart;

  instance_.reset();
  const fxhost::ObjectCensus baseline = fxhost::TakeCensus();
  Instantiate();
  SetText("Logo", large);
  Draw();  // asks the worker
  // The release comes a tenth of the way into the worker's read and decode.
  std::this_thread::sleep_for(decode / 10);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(instance_->Destroy(), FF_SUCCESS);
  const std::chrono::duration<double, std::milli> waited = std::chrono::steady_clock::now() - start;
  std::cout << "decoding takes " << decode.count() << " ms, the release took " << waited.count() << " ms\n";
  // Waiting for the rest of the decode would take most of it.
  EXPECT_LT(waited, decode / 4) << "the release waited for the decode";
  instance_.reset();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_EQ(fxhost::Describe(fxhost::Compare(baseline, fxhost::TakeCensus())), "no change");

  Instantiate();  // and the next instance of the effect draws
  SetText("Logo", large);
  Set("Logo_Place", 6);
  const auto shown = std::chrono::steady_clock::now();
  bool black = true;
  while ((black = Centred(Draw(), {0, 0, 0, 1})) && StillWaiting(shown)) {
  }
  EXPECT_FALSE(black) << "the logo never showed";
}

// FF_DEINITIALISE stops the worker of a live instance, here while it decodes a
// logo a frame asked for, and drops what it had not handed over: the frames after
// it ask again, and the logo shows.
TEST_F(TitleCardThreads, FramesAfterDeinitialiseShowTheLogoAskedForBefore) {
  SetText("Text", "");
  Set("Logo_Place", 6);  // centre
  SetLogo(Filled(1024, 1024, {0, 0, 255, 255}));
  ASSERT_TRUE(Centred(Draw(), {0, 0, 0, 1})) << "the frame that asks";
  EXPECT_EQ(host_.Deinitialise(), FF_SUCCESS);
  const auto start = std::chrono::steady_clock::now();
  bool blue = false;
  while (!(blue = Centred(Draw(), {0, 0, 1, 1})) && StillWaiting(start)) {
  }
  EXPECT_TRUE(blue) << "the logo never showed";
}

}  // namespace
