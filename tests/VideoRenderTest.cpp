// fxhost render on video clips made here with ffmpeg's test sources: video out agrees
// with PNG frames out, the clip's alpha reaches the plug-in, host time follows the
// clip's frame times, and every refused render says why and leaves nothing behind.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include "host/core/media/ImageIO.h"
#include "tests/PluginPaths.h"
#include "tests/Shell.h"

namespace {

namespace fs = std::filesystem;
using fxhost::Image;
using fxtest::Outcome;
using fxtest::Shell;

// The clip sources spell this size out as s=96x54 in their own strings, so a change here has to be
// made there too. DecodeVideo cuts raw bytes into pictures by it and would mix up rows if the two
// disagreed.
constexpr int kWidth = 96, kHeight = 54;
// testsrc2 with alpha rising from 0 at the left edge to 255 at the right.
constexpr const char* kAlphaSource =
    "testsrc2=s=96x54:r=10:d=0.8,format=rgba,geq=r='r(X,Y)':g='g(X,Y)':b='b(X,Y)':a='X*255/(W-1)'";

// Starts with the program itself, so a caller can put a cd or a PATH= assignment in front of it.
// Nothing is quoted here: the shell splits the arguments at spaces, which lets one string carry
// several options but means paths must hold none.
std::string Fxhost(const std::string& plugin, const std::string& arguments) {
  return std::string(FX_HOST_PATH) + " render " + plugin + " " + arguments;
}

// Every frame of a video as ffmpeg decodes it, premultiplied and bottom-up.
std::vector<Image> DecodeVideo(const fs::path& file) {
  // Only libvpx's own decoder reads the alpha layer of VP9.
  const std::string decoder = file.extension() == ".webm" ? "-c:v libvpx-vp9 " : "";
  // Raw RGBA on standard output has no headers between frames, so the byte count alone tells where
  // each frame starts.
  const Outcome decoded =
      Shell("ffmpeg -v error " + decoder + "-i " + file.string() + " -f rawvideo -pix_fmt rgba -", false);
  EXPECT_EQ(decoded.status, 0) << file;
  const std::size_t frameBytes = std::size_t{kWidth} * kHeight * 4;
  std::vector<Image> frames;
  // One frame is 96 × 54 × 4 = 20736 bytes. The condition asks for a whole frame from `at` on, so
  // a cut-off last frame is dropped rather than read past the end, and empty output gives no
  // frames.
  for (std::size_t at = 0; at + frameBytes <= decoded.output.size(); at += frameBytes)
    frames.push_back(fxhost::FromStraightRows(reinterpret_cast<const std::uint8_t*>(decoded.output.data() + at),
                                              kWidth, kHeight));
  return frames;
}

// Reads frame_0000.png, frame_0001.png and so on up to the first number with no file, so the size
// of the result is the length of the unbroken run from 0. The name has room for one digit: a tenth
// index would look for frame_00010.png. The longest render here has 8 frames.
std::vector<Image> ReadFrameFolder(const fs::path& folder) {
  std::vector<Image> frames;
  for (int k = 0;; ++k) {
    const fs::path file = folder / ("frame_000" + std::to_string(k) + ".png");
    if (!fs::exists(file)) return frames;
    frames.push_back(fxhost::ReadPng(file.string()));
  }
}

std::vector<double> FrameTimes(const fs::path& video) {
  const Outcome probed = Shell("ffprobe -v error -select_streams v:0 -show_entries frame=pts_time -of csv=p=0 " +
                               video.string(), false);
  // In seconds, one per frame of the first video stream, in the order ffprobe prints them. strtod
  // stops at the first character that is not part of the number, which is what makes a trailing
  // comma harmless.
  std::vector<double> times;
  std::istringstream lines(probed.output);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) times.push_back(std::strtod(line.c_str(), nullptr));  // "0.100000," on some builds
  return times;
}

// Keeps the newline ffprobe ends its line with, as in "96x54\n"; the comparison in the test
// includes it.
std::string VideoSize(const fs::path& video) {
  return Shell("ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=p=0:s=x " +
               video.string(), false).output;
}

// Largest difference of premultiplied channels; `channels` 3 leaves alpha out.
int MaxDifference(const Image& a, const Image& b, int channels = 4) {
  // Goes by a's size and reads b at the same index, so both pictures must have the same
  // dimensions.
  int worst = 0;
  for (std::size_t i = 0; i < a.rgba.size(); ++i)
    if (static_cast<int>(i % 4) < channels) worst = std::max(worst, std::abs(a.rgba[i] - b.rgba[i]));
  return worst;
}

// Mean of b - a over the colour channel `c`, or of |b - a| over all colour channels.
double MeanDifference(const Image& a, const Image& b, std::optional<int> c = std::nullopt) {
  // The sign is kept for a single channel and dropped for all of them: differences of +3 and -3
  // average to 0 in the first case and 3 in the second. The first measures a drift of the colour,
  // the second the size of the error.
  double sum = 0;
  int count = 0;
  for (std::size_t i = 0; i < a.rgba.size(); ++i) {
    const int channel = static_cast<int>(i % 4);
    if (channel == 3 || (c && channel != *c)) continue;
    const int difference = b.rgba[i] - a.rgba[i];
    sum += c ? difference : std::abs(difference);
    ++count;
  }
  return sum / count;
}

// The source clips are made once per process and only read by the tests; each test writes its
// renders under names of its own in the same folder.
class VideoRender : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fs::remove_all(Dir());
    fs::create_directories(Dir());
    const std::string make = "ffmpeg -v error -y -f lavfi -i ";
    // Each source lasts 0.8 s at 10 frames a second, so 8 frames. The alpha source needs the
    // double quotes because it holds parentheses and single quotes: the shell would act on them,
    // while ffmpeg has to receive them.
    const struct {
      std::string source, options, file;
    } clips[] = {
        {"testsrc2=s=96x54:r=10:d=0.8", "-c:v libx264 -pix_fmt yuv420p", "opaque.mp4"},
        {std::string("\"") + kAlphaSource + "\"", "-c:v png", "alpha_png.mov"},
        {std::string("\"") + kAlphaSource + "\"", "-c:v libvpx-vp9 -pix_fmt yuva420p -crf 10 -b:v 0", "alpha_vp9.webm"},
    };
    for (const auto& clip : clips)
      ASSERT_EQ(Shell(make + clip.source + " " + clip.options + " " + (Dir() / clip.file).string()).status, 0)
          << clip.file << ": is ffmpeg installed (scripts/install-deps)?";
  }

  static void TearDownTestSuite() { fs::remove_all(Dir()); }

  // One folder per process: ctest -j runs the cases of this suite in parallel
  // processes, and each set-up starts from an empty folder.
  static fs::path Dir() {
    // Static, so the random number is drawn once and every call in the process returns the same
    // folder.
    static const fs::path dir = fs::path(::testing::TempDir()) / ("video_render_" + std::to_string(std::random_device{}()));
    return dir;
  }
};

// The probe plug-in writes the host time it got into the right half's red channel.
float ProbeTime(const Image& frame) { return frame.Pixel(kWidth * 3 / 4, kHeight / 2)[0] / 255.0f; }

TEST_F(VideoRender, VideoAndPngFramesHaveTheClipsFramesAndTimes) {
  const struct {
    const char* options;
    std::vector<double> hostTimes;  // also the clip time of each frame
  } cases[] = {
      {"", {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7}},                  // the whole clip at its own rate
      {"--start-time 0.3", {0.3, 0.4, 0.5, 0.6, 0.7}},               // from a point to the end
      {"--start-time 0.2 --frames 2", {0.2, 0.3}},                   // a part
      {"--fps 20 --frames 5", {0, 0.05, 0.1, 0.15, 0.2}},            // another rate
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    const fs::path video = Dir() / "probe.mp4", folder = Dir() / "probe_frames";
    // Each case reuses this folder. Without the removal, the 8 frames of the first case could
    // leave frames 5 to 7 behind for the second, which expects 5.
    fs::remove_all(folder);
    const std::string input = "--input " + (Dir() / "opaque.mp4").string() + " " + c.options;
    ASSERT_EQ(Shell(Fxhost(fxtest::kProbePath, input + " --out " + video.string())).status, 0);
    ASSERT_EQ(Shell(Fxhost(fxtest::kProbePath, input + " --out " + folder.string())).status, 0);

    const std::vector<Image> decoded = DecodeVideo(video), pngs = ReadFrameFolder(folder);
    // The loop below indexes all these lists by hostTimes, so a wrong count has to end the test
    // here.
    ASSERT_EQ(decoded.size(), c.hostTimes.size());
    ASSERT_EQ(pngs.size(), c.hostTimes.size());
    EXPECT_EQ(VideoSize(video), std::to_string(kWidth) + "x" + std::to_string(kHeight) + "\n");
    EXPECT_EQ(pngs[0].width, kWidth);
    EXPECT_EQ(pngs[0].height, kHeight);
    const std::vector<double> stamps = FrameTimes(video);
    ASSERT_EQ(stamps.size(), c.hostTimes.size());
    for (std::size_t k = 0; k < c.hostTimes.size(); ++k) {
      // The stamps in the file start at 0 wherever the render starts in the clip: with
      // --start-time 0.3, frame 1 has host time 0.4 and stamp 0.1.
      EXPECT_NEAR(stamps[k], c.hostTimes[k] - c.hostTimes[0], 1e-3) << "time stamp of frame " << k;
      // A PNG stores the time in steps of 1/255, hence one step of tolerance, and the lossy video
      // gets four, about 0.016. The closest frames are 0.05 apart, so neither tolerance lets a
      // neighbouring frame pass.
      EXPECT_NEAR(ProbeTime(pngs[k]), c.hostTimes[k], 1 / 255.0) << "host time of PNG frame " << k;
      EXPECT_NEAR(ProbeTime(decoded[k]), c.hostTimes[k], 4 / 255.0) << "host time of video frame " << k;
    }
  }
}

TEST_F(VideoRender, Mp4FramesMatchPngFramesWithinTheCodecsError) {
  const std::string input = "--input " + (Dir() / "opaque.mp4").string() + " --frames 3 --set Size=0.2";
  const fs::path video = Dir() / "shards.mp4", folder = Dir() / "shards_frames";
  ASSERT_EQ(Shell(Fxhost(fxtest::kFlintgalePath, input + " --out " + video.string())).status, 0);
  ASSERT_EQ(Shell(Fxhost(fxtest::kFlintgalePath, input + " --out " + folder.string())).status, 0);
  const std::vector<Image> decoded = DecodeVideo(video), pngs = ReadFrameFolder(folder);
  ASSERT_EQ(decoded.size(), 3u);
  ASSERT_EQ(pngs.size(), 3u);
  for (std::size_t k = 0; k < pngs.size(); ++k) {
    // MeanDifference leaves alpha out, so this look at the first pixel is the only check on alpha
    // here.
    ASSERT_EQ(pngs[k].rgba[3], 255) << "the shards over an opaque clip are opaque";
    // Shards a few pixels wide lose colour to 4:2:0 chroma, pixel by pixel, but the
    // frame stays nearer its own PNG than any other, and no channel drifts.
    const double error = MeanDifference(pngs[k], decoded[k]);
    EXPECT_LT(error, 10) << "frame " << k;
    for (std::size_t other = 0; other < pngs.size(); ++other) {
      if (other == k) continue;
      // Catches frames that are swapped or shifted, which the fixed limit could let through: with
      // an error of 6, every other PNG must be more than 8 away from this decoded frame.
      EXPECT_LT(error, 0.75 * MeanDifference(pngs[other], decoded[k])) << k << " vs " << other;
    }
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(MeanDifference(pngs[k], decoded[k], c), 0, 1.5) << "channel " << c;
  }
}

TEST_F(VideoRender, ClipAlphaReachesThePluginAndMovKeepsIt) {
  for (const char* clip : {"alpha_png.mov", "alpha_vp9.webm"}) {
    SCOPED_TRACE(clip);
    // The clip's name is part of the output's name, so the two renders do not overwrite each
    // other.
    const fs::path out = Dir() / (std::string("mix0_") + clip + ".mov");
    ASSERT_EQ(Shell(Fxhost(fxtest::kFlintgalePath, "--input " + (Dir() / clip).string() +
                                                       " --frames 3 --set Mix=0 --set Inertia=0 --out " + out.string()))
                  .status,
              0);
    const std::vector<Image> source = DecodeVideo(Dir() / clip), back = DecodeVideo(out);
    ASSERT_EQ(back.size(), 3u);
    for (std::size_t k = 0; k < back.size(); ++k) {
      // Both sides go through DecodeVideo, so the loss in the source clip itself is in both
      // pictures and does not count against the render.
      EXPECT_LE(MaxDifference(back[k], source[k]), 4) << "frame " << k;
      // Fixed values as well, because two pictures that had both lost their alpha would still
      // agree with each other. The source's alpha is 0 in column 0 and 95 × 255 / 95 = 255 in
      // column 95; the slack of 2 is for the lossy clip.
      EXPECT_LE(back[k].Pixel(0, kHeight / 2)[3], 2) << "transparent left edge";
      EXPECT_GE(back[k].Pixel(kWidth - 1, kHeight / 2)[3], 253) << "opaque right edge";
    }
  }
}

TEST_F(VideoRender, RefusedRendersSayWhyAndLeaveNothing) {
  const fs::path clip = Dir() / "opaque.mp4", flintgale = fxtest::kFlintgalePath;
  // With a clip as input a missing ffprobe is what gets reported, so the case for a missing ffmpeg
  // uses the synthetic input instead. The messages are fragments, looked for anywhere in the
  // output.
  const struct {
    const char* what;
    std::string command;
    const char* message;
  } cases[] = {
      {"missing clip", Fxhost(flintgale, "--input missing.mov --out out.mp4"), "cannot read the clip missing.mov: No such file or directory"},
      {"not a video", Fxhost(flintgale, "--input notes.mov --out out.mp4"), "notes.mov is not a video file ffmpeg can read; ffmpeg says: moov atom not found; Invalid data found when processing input\n"},
      {"unknown output", Fxhost(flintgale, "--input " + clip.string() + " --out out.avi"), "unknown output type"},
      {"output folder under a file", Fxhost(flintgale, "--input " + clip.string() + " --out notes.mov/sub/out.mp4"),
       "cannot create the folder"},
      {"ffprobe missing", "PATH=/nonexistent " + Fxhost(flintgale, "--input " + clip.string() + " --out out.mp4"),
       "ffprobe not found on the PATH"},
      {"ffmpeg missing", "PATH=/nonexistent " + Fxhost(flintgale, "--input synthetic --out new/out.mp4"),
       "ffmpeg not found on the PATH"},
      {"failure after the video was opened", Fxhost(flintgale, "--input " + clip.string() + " --set Nope=1 --out new/out.mp4"),
       "Nope"},
      {"failure after the folder was made", Fxhost(flintgale, "--input " + clip.string() + " --set Nope=1 --out new/frames"),
       "Nope"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path work = Dir() / "refused";
    fs::remove_all(work);
    fs::create_directories(work);
    { std::ofstream(work / "notes.mov") << "not a video\n"; }
    // The relative paths in the commands resolve inside the work folder, so whatever a failed
    // render leaves there shows up in the listing below. The clip's path must therefore be
    // absolute.
    const Outcome outcome = Shell("cd " + work.string() + " && " + c.command);
    EXPECT_NE(outcome.status, 0);
    EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
    std::set<std::string> left;
    // Folders are listed as well as files, so an empty "new" left behind fails the comparison too.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(work))
      left.insert(entry.path().lexically_relative(work).string());
    // Equality also demands that notes.mov is still there, which matters where it is the input or
    // stands in the way of the output folder.
    EXPECT_EQ(left, std::set<std::string>{"notes.mov"});
  }
}

}  // namespace
