// fxhost live in a real window on a virtual display (Xvfb): its screenshots against
// the render command's frames, scripted parameter changes, reloads of a plug-in file
// replaced while it runs, and the errors it gives instead of a window.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include "host/core/media/ImageIO.h"
#include "tests/PluginPaths.h"
#include "tests/Shell.h"
#include "tests/TempPath.h"

namespace {

namespace fs = std::filesystem;
using fxhost::Image;
using fxtest::Shell;
using fxtest::ShellWhile;

// The window's size and the panel's width, as the README states them: on the virtual
// 1280x720 screen the window is as wide as it goes and as high as the output's shape
// needs beside the panel.
constexpr int kWindowWidth = 1280, kWindowHeight = 495, kPanelWidth = 400;
constexpr int kWidth = 320, kHeight = 180;  // the output

struct Rect {
  int x, y, width, height;  // bottom-up, like Image
};

// The output fitted whole into the window left of the panel, centred.
Rect PictureRect() {
  const double viewWidth = kWindowWidth - kPanelWidth;
  const double scale = std::min(viewWidth / kWidth, static_cast<double>(kWindowHeight) / kHeight);
  const int w = static_cast<int>(std::lround(kWidth * scale)), h = static_cast<int>(std::lround(kHeight * scale));
  return {(static_cast<int>(viewWidth) - w) / 2, (kWindowHeight - h) / 2, w, h};
}

// `picture` scaled to `rect`'s size by bilinear filtering with texel centres at half
// texels and edges clamped, as a GL sampler does.
Image Scaled(const Image& picture, const Rect& rect) {
  Image out(rect.width, rect.height);
  auto at = [&](int x, int y, int c) {
    x = std::clamp(x, 0, picture.width - 1);
    y = std::clamp(y, 0, picture.height - 1);
    return static_cast<double>(picture.Pixel(x, y)[c]);
  };
  for (int y = 0; y < rect.height; ++y)
    for (int x = 0; x < rect.width; ++x) {
      const double u = (x + 0.5) / rect.width * picture.width - 0.5;
      const double v = (y + 0.5) / rect.height * picture.height - 0.5;
      const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
      const double fx = u - x0, fy = v - y0;
      for (int c = 0; c < 4; ++c) {
        const double value = (at(x0, y0, c) * (1 - fx) + at(x0 + 1, y0, c) * fx) * (1 - fy) +
                             (at(x0, y0 + 1, c) * (1 - fx) + at(x0 + 1, y0 + 1, c) * fx) * fy;
        out.Pixel(x, y)[c] = static_cast<std::uint8_t>(std::lround(value));
      }
    }
  return out;
}

Image Cropped(const Image& image, const Rect& rect) {
  Image out(rect.width, rect.height);
  for (int y = 0; y < rect.height; ++y)
    for (int x = 0; x < rect.width; ++x) std::copy_n(image.Pixel(rect.x + x, rect.y + y), 4, out.Pixel(x, y));
  return out;
}

struct Difference {
  int max = 0;
  double mean = 0;
};

// Over the colour channels; the screenshot is opaque, the frames are premultiplied
// and so already over black.
Difference Compare(const Image& a, const Image& b) {
  Difference d;
  double sum = 0;
  for (std::size_t i = 0; i < a.rgba.size(); ++i) {
    if (i % 4 == 3) continue;
    const int step = std::abs(a.rgba[i] - b.rgba[i]);
    d.max = std::max(d.max, step);
    sum += step;
  }
  d.mean = sum / (a.rgba.size() / 4 * 3);
  return d;
}

class LiveWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fxtest::UniqueTempPath("fx_live_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // fxhost live on a virtual 1280x720 display. Under the sanitizers its
  // leaks go unchecked: the X server's GL driver is unloaded before the leak check
  // runs, leaving allocations no suppression can name (the host's own code is
  // leak-checked by every other test).
  std::string Live(const std::string& plugin, const std::string& arguments) const {
    return "cd " + dir_.string() + " && ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 " +
           "xvfb-run -a -s '-screen 0 1280x720x24' " + FX_HOST_PATH + " live " + plugin +
           " --size " + std::to_string(kWidth) + "x" + std::to_string(kHeight) + " --background black " + arguments;
  }
  // On the every-frame clock: frame k is the render command's frame k, however fast
  // the window draws.
  std::string LiveEveryFrame(const std::string& plugin, const std::string& arguments) const {
    return Live(plugin, "--every-frame " + arguments);
  }

  // Frame `k` of the render command with the same input, size and settings.
  Image RenderedFrame(const std::string& plugin, int k, const std::string& sets = "") const {
    const fxtest::Outcome rendered =
        Shell(std::string(FX_HOST_PATH) + " render " + plugin + " --input synthetic --size " + std::to_string(kWidth) +
              "x" + std::to_string(kHeight) + " --frames " + std::to_string(k + 1) + " --out " + Path("render") + " " +
              sets);
    EXPECT_EQ(rendered.status, 0) << rendered.output;
    char name[32];
    std::snprintf(name, sizeof name, "frame_%04d.png", k);
    return fxhost::ReadPng((dir_ / "render" / name).string());
  }

  void WriteScript(const std::string& text) const { std::ofstream(Path("script.txt")) << text; }

  fs::path dir_;
};

// Linear filtering in llvmpipe weighs texels in 8-bit steps: a pixel may be a few
// levels from the exact blend, the picture as a whole within a fraction of one.
constexpr int kMaxScalingSteps = 6;
constexpr double kMeanScalingSteps = 0.5;

TEST_F(LiveWindow, ShotShowsTheRenderedFrameScaledAndThePanel) {
  const fxtest::Outcome live = Shell(LiveEveryFrame(fxtest::kFlintgalePath, "--shot shot.png --after 12"));
  ASSERT_EQ(live.status, 0) << live.output;
  const Image shot = fxhost::ReadPng(Path("shot.png"));
  ASSERT_EQ(shot.width, kWindowWidth);
  ASSERT_EQ(shot.height, kWindowHeight);

  const Rect rect = PictureRect();
  const Difference d = Compare(Cropped(shot, rect), Scaled(RenderedFrame(fxtest::kFlintgalePath, 11), rect));
  EXPECT_LE(d.max, kMaxScalingSteps);
  EXPECT_LE(d.mean, kMeanScalingSteps);

  // The panel holds text and controls: several colours, not one fill.
  std::set<std::uint32_t> colours;
  for (int y = 0; y < kWindowHeight; ++y)
    for (int x = kWindowWidth - kPanelWidth; x < kWindowWidth; ++x) {
      const std::uint8_t* p = shot.Pixel(x, y);
      colours.insert(p[0] | p[1] << 8 | p[2] << 16);
    }
  EXPECT_GT(colours.size(), 8u);
}

TEST_F(LiveWindow, ScriptedSetMatchesARenderWithTheSameValue) {
  WriteScript("# colour only: the frames before the change leave nothing behind\n"
              "5 set Rainbow 0\n"
              "10 shot shot.png\n"
              "10 quit\n");
  const fxtest::Outcome live = Shell(LiveEveryFrame(fxtest::kFlintgalePath, "--script script.txt"));
  ASSERT_EQ(live.status, 0) << live.output;
  const Rect rect = PictureRect();
  const Image shot = Cropped(fxhost::ReadPng(Path("shot.png")), rect);
  const Difference same = Compare(shot, Scaled(RenderedFrame(fxtest::kFlintgalePath, 10, "--set Rainbow=0"), rect));
  EXPECT_LE(same.max, kMaxScalingSteps);
  EXPECT_LE(same.mean, kMeanScalingSteps);
  // And the value made a difference: the default's frame is another picture.
  EXPECT_GT(Compare(shot, Scaled(RenderedFrame(fxtest::kFlintgalePath, 10), rect)).mean, 5 * kMeanScalingSteps);
}

// A look saved in the window, as the S key and the Save look button save it, renders
// the frames of the values it was saved with.
TEST_F(LiveWindow, ALookSavedInTheWindowRendersItsValues) {
  WriteScript("0 set Volume_3D 1\n"
              "0 set Material solid\n"
              "0 set Debris 1\n"
              "0 set Speed 9\n"
              "1 save-look look.json\n"
              "1 quit\n");
  const fxtest::Outcome live = Shell(Live(fxtest::kFlintgalePath, "--script script.txt"));
  ASSERT_EQ(live.status, 0) << live.output;
  EXPECT_NE(live.output.find("warning: script.txt:4: Speed: 9 is outside its range 0 to 3; 3 is used"), std::string::npos)
      << live.output;
  EXPECT_NE(live.output.find("live: look saved to look.json"), std::string::npos) << live.output;
  for (int k : {0, 5}) {
    const Image withLook = RenderedFrame(fxtest::kFlintgalePath, k, "--look " + Path("look.json"));
    const Image withSets =
        RenderedFrame(fxtest::kFlintgalePath, k, "--set 'Volume 3D=1' --set Material=Solid --set Debris=1 --set Speed=3");
    EXPECT_EQ(withLook.rgba, withSets.rgba) << "frame " << k;
  }
}

// A look that cannot be saved is said with the system's reason, and the window goes
// on: the next saves and the frames after them happen. A text that is not UTF-8 (JSON
// holds nothing else) is saved with U+FFFD for each byte that cannot be read.
TEST_F(LiveWindow, ALookThatCannotBeSavedIsSaidAndTheSessionGoesOn) {
  fs::create_directories(Path("a folder"));
  WriteScript("0 set Probe_Text caf\xe9\n"
              "1 save-look missing/look.json\n"
              "1 save-look a folder\n"
              "2 save-look latin.json\n"
              "3 quit\n");
  const fxtest::Outcome live = Shell(Live(fxtest::kProbePath, "--script script.txt"));
  ASSERT_EQ(live.status, 0) << live.output;
  for (const char* says : {"live: look not saved: cannot write the look missing/look.json: No such file or directory",
                           "live: look not saved: cannot write the look a folder: Is a directory",
                           "live: warning: latin.json: Probe_Text: its text is not UTF-8, which a look cannot hold; "
                           "it is saved with U+FFFD for each byte that cannot be read",
                           "live: look saved to latin.json", "live: 4 frames"})
    EXPECT_NE(live.output.find(says), std::string::npos) << says << "\n" << live.output;
  std::ifstream look(Path("latin.json"));
  const std::string text{std::istreambuf_iterator<char>(look), std::istreambuf_iterator<char>()};
  EXPECT_NE(text.find("\"Probe_Text\": \"caf\xef\xbf\xbd\""), std::string::npos) << text;
}

// On the real-time clock a window slower than the input keeps the input's pace by
// dropping frames, and says how many, the rate it reached and its median frame time.
TEST_F(LiveWindow, TheRealTimeClockSaysHowManyFramesItDropped) {
  WriteScript("45 quit\n");
  const fxtest::Outcome live = Shell(Live(fxtest::kFlintgalePath, "--fps 30 --script script.txt"));
  ASSERT_EQ(live.status, 0) << live.output;
  const std::size_t at = live.output.find("live: real time: ");
  ASSERT_NE(at, std::string::npos) << live.output;
  int drawn = 0, dropped = 0;
  double rate = 0, median = 0;
  ASSERT_EQ(std::sscanf(live.output.c_str() + at,
                        "live: real time: %d frames drawn, %lf a second (median frame time %lf ms); the input runs at "
                        "30 fps, %d of its frames dropped to keep up",
                        &drawn, &rate, &median, &dropped),
            4)
      << live.output;
  // Every input frame up to the one it quit after was drawn or dropped.
  EXPECT_GE(drawn + dropped, 46) << live.output;
  EXPECT_GE(drawn, 2) << live.output;
  // A window never draws faster than the input's frames come.
  EXPECT_GT(rate, 0) << live.output;
  EXPECT_LE(rate, 31) << live.output;
  EXPECT_GT(median, 0) << live.output;
  std::printf("real time: %d frames drawn at %.1f a second, median %.1f ms, %d dropped\n", drawn, rate, median,
              dropped);
}

// Waits up to a minute for `file` to appear.
bool Appears(const fs::path& file) {
  for (int tries = 0; tries < 600; ++tries) {
    if (fs::exists(file)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

TEST_F(LiveWindow, ReplacedPluginFileIsReloadedAndABrokenOneIsRefused) {
  const std::string plugin = Path("plugin.so");
  fs::copy_file(fxtest::kFlintgalePath, plugin);
  WriteScript("1 set Luma_Key 0.3\n"
              "2 shot before.png\n"
              "3 wait-reload\n"
              "5 shot after.png\n"
              "6 wait-reload\n"
              "8 shot broken.png\n"
              "9 quit\n");
  bool after = false;
  const fxtest::Outcome live = ShellWhile(LiveEveryFrame(plugin, "--script script.txt"), [&] {
    // Written as a build writes it, over the file the window loaded.
    const bool before = Appears(Path("before.png"));
    if (before) fs::copy_file(fxtest::kEchoPaintPath, plugin, fs::copy_options::overwrite_existing);
    after = before && Appears(Path("after.png"));
    if (after) std::ofstream(plugin, std::ios::trunc) << "not a library";
  });
  const std::string& output = live.output;
  ASSERT_EQ(live.status, 0) << output;
  ASSERT_TRUE(after) << output;

  EXPECT_NE(output.find("runs (Vob Echo Paint); kept by name:"), std::string::npos) << output;
  EXPECT_NE(output.find(" Luma_Key=0.3"), std::string::npos) << output;
  EXPECT_NE(output.find("the new build does not run, the last one goes on"), std::string::npos) << output;
  // Named as the author builds it, not by the window's private copy.
  EXPECT_NE(output.find("cannot load " + plugin + ": " + plugin + ": "), std::string::npos) << output;
  EXPECT_EQ(output.find("fxhost-live-"), std::string::npos) << output;
  EXPECT_NE(output.find("GL objects left by the plug-in: none"), std::string::npos) << output;

  // The shard storm before, the echo painting after, and still the echo painting once
  // the broken file was refused: pictures of one effect two frames apart are far
  // closer than pictures of the two effects.
  const Rect rect = PictureRect();
  const Image storm = Cropped(fxhost::ReadPng(Path("before.png")), rect);
  const Image echo = Cropped(fxhost::ReadPng(Path("after.png")), rect);
  const Image stillEcho = Cropped(fxhost::ReadPng(Path("broken.png")), rect);
  const double between = Compare(storm, echo).mean, within = Compare(echo, stillEcho).mean;
  std::printf("mean steps: storm to echo %.2f, echo to echo %.2f\n", between, within);
  EXPECT_GT(between, 3 * within);
}

// A linker writes a library over a while; each part here stands for longer than
// the window takes to notice that a file holds still, so it tries the parts. A
// library's zero-initialised data takes no room in its file (the loader maps it
// past the file's end): a build written whole is loaded, however far its data
// reaches beyond the file's last byte.
TEST_F(LiveWindow, ALibraryWrittenSlowlyLoadsOnceWholeWithoutAnError) {
  const struct {
    const char *library, *name;
  } cases[] = {{fxtest::kEchoPaintPath, "Vob Echo Paint"}, {fxtest::kBigStaticsPath, "Test Big Statics"}};
  for (const auto& c : cases) {
    const std::string plugin = Path("plugin.so");
    fs::copy_file(fxtest::kFlintgalePath, plugin, fs::copy_options::overwrite_existing);
    fs::remove(Path("before.png"));
    WriteScript("1 shot before.png\n"
                "2 wait-reload\n"
                "4 quit\n");
    bool started = false;
    const fxtest::Outcome live = ShellWhile(LiveEveryFrame(plugin, "--script script.txt"), [&] {
      started = Appears(Path("before.png"));
      if (!started) return;
      std::ifstream source(c.library, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
      std::ofstream written(plugin, std::ios::binary | std::ios::trunc);
      constexpr int kParts = 4;
      for (int part = 0; part < kParts; ++part) {
        const std::size_t from = bytes.size() * part / kParts, to = bytes.size() * (part + 1) / kParts;
        written.write(bytes.data() + from, static_cast<std::streamsize>(to - from)).flush();
        if (part + 1 < kParts) std::this_thread::sleep_for(std::chrono::milliseconds(600));
      }
    });
    const std::string& output = live.output;
    ASSERT_EQ(live.status, 0) << c.name << "\n" << output;
    ASSERT_TRUE(started) << c.name << "\n" << output;
    EXPECT_NE(output.find("build 2 of " + plugin + " runs (" + c.name + ")"), std::string::npos) << output;
    EXPECT_EQ(output.find("does not run"), std::string::npos) << output;
  }
}

TEST_F(LiveWindow, TenReloadsKeepTheHostStateAndLeaveNoObjects) {
  std::string script;
  for (int k = 1; k <= 10; ++k) script += std::to_string(k) + " reload\n";
  WriteScript(script + "11 quit\n");
  const fxtest::Outcome live = Shell(LiveEveryFrame(fxtest::kFlintgalePath, "--script script.txt"));
  EXPECT_EQ(live.status, 0) << live.output;
  EXPECT_NE(live.output.find("12 frames, 11 builds; host GL state handed back after every frame; "
                             "GL objects left by the plug-in: none"),
            std::string::npos)
      << live.output;
}

TEST_F(LiveWindow, SaysWhyThereIsNoWindow) {
  const struct {
    std::string command, says;
  } cases[] = {
      {"env -u DISPLAY " + std::string(FX_HOST_PATH) + " live " + fxtest::kFlintgalePath, "xvfb-run -a fxhost live"},
      {Live(Path("missing.so"), ""), "no plug-in at " + Path("missing.so")},
      {Live(fxtest::kFlintgalePath, "--input " + Path("missing.mp4")), "missing.mp4"},
      {Live(fxtest::kFlintgalePath, "--script " + Path("missing.txt")), "cannot read the script"},
      {Live(fxtest::kFlintgalePath, "--after 3"), "--after goes with --shot"},
      {Live(fxtest::kFlintgalePath, "--look " + Path("missing.json")), "cannot read the look"},
  };
  for (const auto& c : cases) {
    const fxtest::Outcome live = Shell(c.command);
    EXPECT_EQ(live.status, 1) << c.command << "\n" << live.output;
    EXPECT_NE(live.output.find(c.says), std::string::npos) << c.command << "\n" << live.output;
  }
}

}  // namespace
