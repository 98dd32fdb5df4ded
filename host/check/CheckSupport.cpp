/*
 * Sets up a host framebuffer filled with a marker colour and judges a plug-in by which pixels
 * still hold it afterwards. Stage draws frames into the target, and its Expect methods read the
 * target back, tally the pixels and add a line to the caller's failures for what went wrong, so
 * one check can report several. The tallies are counted against the last ClearToMarker, so a check
 * that expects an untouched target has to clear it after any earlier frame. The rest is a
 * temporary folder and comparisons of call results.
 */
#include "host/check/CheckSupport.h"

#include <algorithm>
#include <chrono>

#include "host/core/media/SyntheticClip.h"

namespace fxhost {
namespace {

constexpr std::uint8_t kMarker[4] = {51, 230, 77, 255};
// A 320x180 viewport gets a 340x196 target. At the default offset of 7, 5 that leaves margins of 7
// columns left, 13 right, 5 rows below and 11 above, so a write past any edge shows.
constexpr int kMargin[2] = {20, 16};  // target size beyond the viewport's

// The match is exact, alpha included; a pixel off by one in one channel counts as changed.
bool IsMarker(const std::uint8_t* p) { return std::equal(p, p + 4, kMarker); }

// The upper bounds are exclusive: x 7 with width 320 covers columns 7 to 326. Image rows start at
// the bottom, as GL viewports do, so y needs no flipping.
bool InViewport(const FFGLViewportStruct& v, int x, int y) {
  return x >= static_cast<int>(v.x) && x < static_cast<int>(v.x + v.width) && y >= static_cast<int>(v.y) &&
         y < static_cast<int>(v.y + v.height);
}

// Outside the viewport: pixels that lost the marker. Inside: pixels that kept it, and
// pixels that lost it.
struct PixelTally {
  // Outside pixels that kept the marker are not counted, being what every check wants.
  int outsideChanged = 0, insideUnwritten = 0, insideChanged = 0;
};

PixelTally Tally(const Image& image, const FFGLViewportStruct& viewport) {
  PixelTally tally;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const bool marker = IsMarker(image.Pixel(x, y));
      if (!InViewport(viewport, x, y)) tally.outsideChanged += !marker;
      else if (marker) ++tally.insideUnwritten;
      else ++tally.insideChanged;
    }
  return tally;
}

}  // namespace

Stage::Stage(int width, int height, FFUInt32 x, FFUInt32 y)
    : viewport_{x, y, static_cast<FFUInt32>(width), static_cast<FFUInt32>(height)},
      target_(width + kMargin[0], height + kMargin[1]),
      input_(width, height) {
  input_.Upload(SyntheticFrame(0, width, height, false));
  ClearToMarker();
}

void Stage::ClearToMarker() {
  // Dividing by 255 gives the fraction that an 8-bit channel stores as the same byte again, which
  // the exact comparison in IsMarker relies on.
  target_.Clear(kMarker[0] / 255.0f, kMarker[1] / 255.0f, kMarker[2] / 255.0f, kMarker[3] / 255.0f);
}

FFResult Stage::Frame(HostInstance& instance, int frameIndex) const {
  return instance.Frame(frameIndex / 60.0, 120.0, input_, target_);
}

void Stage::ExpectGlState(Failures& failures, const std::string& when) const {
  for (const std::string& violation : CheckGlState(Expected())) failures.push_back(when + ": " + violation);
}

void Stage::ExpectOnlyViewportWritten(Failures& failures, const std::string& when) const {
  const PixelTally tally = Tally(target_.ReadImage(), viewport_);
  if (tally.outsideChanged)
    failures.push_back(when + ": " + std::to_string(tally.outsideChanged) + " pixels outside the viewport changed");
  // A plug-in that writes exactly the marker colour would be counted here as not having written.
  if (tally.insideUnwritten)
    failures.push_back(when + ": " + std::to_string(tally.insideUnwritten) + " pixels inside the viewport left unwritten");
}

void Stage::ExpectUntouched(Failures& failures, const std::string& when) const {
  const PixelTally tally = Tally(target_.ReadImage(), viewport_);
  // Here a change inside the viewport is as wrong as one outside, so both are summed;
  // insideUnwritten is the wanted outcome.
  if (tally.outsideChanged + tally.insideChanged)
    failures.push_back(when + ": " + std::to_string(tally.outsideChanged + tally.insideChanged) +
                       " pixels of the host framebuffer changed");
}

ScratchFolder::ScratchFolder()
    : folder_(std::filesystem::temp_directory_path() /
              ("fxhost_check_files_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))) {
  std::filesystem::create_directories(folder_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // The overload with an error code keeps a failed removal from throwing out of the destructor,
  // which would end the process.
  std::filesystem::remove_all(folder_, ignored);
}

void ExpectResult(Failures& failures, FFResult actual, FFResult expected, const std::string& what) {
  if (actual != expected) failures.push_back(what + " answered " + Hex(actual) + ", expected " + Hex(expected));
}

void ExpectFailPointer(Failures& failures, const FFMixed& result, const std::string& what) {
  if (!IsFailPointer(result)) failures.push_back(what + " answered a pointer, expected NULL or FF_FAIL");
}

}  // namespace fxhost
