// fxhost gallery: a picture of every parameter. Each value shown is a frame of the
// built-in clip (or an input picture) rendered by an instance of its own that ran a
// moment of frames before it, so that what builds up over time (the smoothed key,
// the motion trail, the body's swing, debris) is there as in a live set.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <set>

#include "host/Commands.h"
#include "host/core/base/HostError.h"
#include "host/core/base/ProgressLine.h"
#include "host/core/media/Background.h"
#include "host/core/media/ImageIO.h"
#include "host/core/media/InputSource.h"
#include "host/core/plugin/HostInstance.h"
#include "host/core/plugin/ParameterAssignment.h"
#include "host/core/plugin/ParameterRules.h"
#include "host/gallery/GalleryLayout.h"
#include "host/gallery/GalleryPlan.h"
#include "host/render/ContactSheet.h"
#include "host/render/OutputGuard.h"
#include "platform/Platform.h"

namespace fxhost {
namespace {

// Frames before the one shown come this far apart: the plug-in's frame step is
// at most 1/15 s, so fewer frames would not reach further back in time.
constexpr double kWarmupFps = 15;
// The built-in clip's own rate (its walk cycle takes 60 frames).
constexpr double kClipFps = 60;
// A parameter's strip takes three frames to a row: at the usual 320 pixels a strip
// then fits a page's column (a guide's 60em) at full size, where its captions can be
// read. The sheet of all, a picture to see whole, takes six.
constexpr int kStripColumns = 3, kSheetColumns = 6;
constexpr int kSheetFrameWidth = 160;
constexpr int kUnlimited = std::numeric_limits<int>::max() / 2;

struct GallerySettings {
  std::string plugin, folder;
  Size size, inputSize;
  double time = 1;
  int warmup = 6;
  // Black: the shards and the figure stand out; the checker board of render's
  // contact sheet would speckle every frame.
  Background background = Background::Black;
  std::vector<std::string> sets;
};

GallerySettings ReadSettings(const Options& o, const InputSource& source) {
  o.RequireKnown({"out", "size", "input", "time", "warmup", "background", "set"});
  GallerySettings s;
  s.plugin = o.Positional()[1];
  s.folder = o.Value("out").value_or("");
  if (s.folder.empty()) throw HostError("gallery needs --out DIR");
  s.size = ParseSize(o.Value("size").value_or("320x180"));
  s.inputSize = source.FixedSize().value_or(s.size);
  s.time = ParseNumber(o.Value("time").value_or("1"));
  s.warmup = o.Count("warmup", 6, 0);
  if (s.time < s.warmup / kWarmupFps)
    throw HostError("--time must be at least the warm-up's length, --warmup / 15 seconds");
  if (o.Value("background")) s.background = ParseBackground(*o.Value("background"));
  s.sets = o.Values("set");
  return s;
}

// A parameter's name as a file name: letters, digits, '-' and '_' kept, others '_'.
std::string FileNameOf(const std::string& name) {
  std::string file = name;
  for (char& c : file)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
  return file + ".png";
}

// A picture: what it changes from the defaults (the strip's state, then its own
// value), its warm-up frames and the time of the frame shown. A value that is the
// default changes nothing, so pictures that look the same are one.
struct Picture {
  std::vector<Setting> settings;
  int warmup;
  double time;
  auto operator<=>(const Picture&) const = default;
};

Picture PictureOf(const GalleryStrip& strip, const GalleryShot& shot, const std::vector<ParameterInfo>& parameters,
                  int warmup, double time) {
  // --warmup 0 asks for first frames only (a quick look, a test). A strip that asks
  // for more seconds of frames than --time leaves is shown that much later.
  const int stripWarmup = static_cast<int>(std::lround(strip.warmupSeconds * kWarmupFps));
  Picture picture{{}, warmup == 0 ? 0 : std::max(warmup, stripWarmup),
                  warmup == 0 ? time : std::max(time, strip.warmupSeconds)};
  std::vector<Setting> all = strip.state;
  all.emplace_back(strip.parameter->index, shot.value);
  for (const Setting& setting : all)
    if (setting.second != parameters[setting.first].defaultValue) picture.settings.push_back(setting);
  return picture;
}

// Each distinct set of settings rendered once: a default value without a state
// needed looks the same in every strip.
class ShotRenderer {
 public:
  ShotRenderer(PluginHost& host, const GallerySettings& s, const InputSource& source)
      : host_(host), s_(s), source_(source), target_(s.size.width, s.size.height),
        input_(s.inputSize.width, s.inputSize.height, s.inputSize.width, s.inputSize.height) {}

  // The picture over the background, every pixel opaque.
  Image Render(const Picture& picture) {
    const FFGLViewportStruct viewport{0, 0, static_cast<FFUInt32>(s_.size.width), static_cast<FFUInt32>(s_.size.height)};
    auto instance = std::make_unique<HostInstance>(host_, viewport, target_.Name());
    for (const std::string& assignment : s_.sets) ApplyAssignment(host_, *instance, assignment);
    for (const auto& [index, value] : picture.settings)
      Require(instance->SetParam(index, value), "SET_PARAMETER " + host_.Parameters()[index].name);
    for (int back = picture.warmup; back >= 0; --back) {
      const double seconds = picture.time - back / kWarmupFps;
      if (seconds < 0) continue;  // a long warm-up starts with the clip
      input_.Upload(source_.Frame(static_cast<int>(std::lround(seconds * kClipFps)), s_.inputSize));
      Require(instance->Frame(seconds, 120, input_, target_), "a frame at " + std::to_string(seconds) + " s");
    }
    // The last instance lives on until this one is done, so that its GL programs
    // (debris's among them) are shared rather than compiled again.
    previous_ = std::move(instance);
    return OverBackground(target_.ReadImage(), s_.background);
  }

  void Finish() {
    if (previous_) Require(previous_->Destroy(), "DEINSTANTIATE_GL");
    previous_.reset();
  }

 private:
  PluginHost& host_;
  const GallerySettings& s_;
  const InputSource& source_;
  HostFramebuffer target_;
  InputTexture input_;
  std::unique_ptr<HostInstance> previous_;
};

std::vector<std::string> CaptionOf(const GalleryStrip& strip, const GalleryShot& shot, const CaptionFont& font,
                                   int width) {
  const ParameterInfo& p = *strip.parameter;
  const std::string name = p.displayName.empty() ? p.name : p.displayName;
  std::vector<std::string> lines =
      font.Wrap(name + " " + shot.valueText + (shot.isDefault ? " (default)" : ""), width);
  for (const std::string& line : font.Wrap(strip.stateText, width)) lines.push_back(line);
  return lines;
}

// A picture per strip: its captioned frames at `frameWidth`, `columns` to a row.
std::vector<Image> Strips(const std::vector<GalleryStrip>& strips, const std::vector<ParameterInfo>& parameters,
                          const std::map<Picture, Image>& shots, const GallerySettings& s, int frameWidth,
                          int columns) {
  const CaptionFont font(std::clamp(frameWidth / 22, 10, 16));
  const int textWidth = frameWidth - 8;
  std::size_t bandLines = 1;
  for (const GalleryStrip& strip : strips)
    for (const GalleryShot& shot : strip.shots)
      bandLines = std::max(bandLines, CaptionOf(strip, shot, font, textWidth).size());
  std::vector<Image> rows;
  for (const GalleryStrip& strip : strips) {
    std::vector<Image> cells;
    for (const GalleryShot& shot : strip.shots) {
      const Image& frame = shots.at(PictureOf(strip, shot, parameters, s.warmup, s.time));
      const Image sized = frame.width == frameWidth
                              ? frame
                              : BoxDownscale(frame, frameWidth, std::max(1, frame.height * frameWidth / frame.width));
      cells.push_back(CaptionedFrame(sized, CaptionOf(strip, shot, font, textWidth), static_cast<int>(bandLines), font));
    }
    rows.push_back(MakeContactSheet(cells, columns, kUnlimited));
  }
  return rows;
}

}  // namespace

int CommandGallery(const Options& options) {
  const InputSource source(options.Value("input").value_or("synthetic"));
  const GallerySettings s = ReadSettings(options, source);
  OutputGuard guard;
  guard.MakeFolder(s.folder);

  // As in render: pictures must not depend on how fast the driver links or loads.
  platform::SetEnv("FX_DEBRIS_WAIT_FOR_LINK", "1");
  platform::SetEnv("FX_BRAND_WAIT_FOR_LOAD", "1");
  PluginLibrary library(s.plugin);
  PluginHost host(library);
  const PluginInfo info = host.StartUp();
  const std::vector<GalleryStrip> strips = PlanGallery(host.Parameters(), ReadParameterRules(host, std::cerr));
  if (strips.empty()) throw HostError(info.name + " has no parameter with values to show");

  std::set<Picture> wanted;
  for (const GalleryStrip& strip : strips)
    for (const GalleryShot& shot : strip.shots) wanted.insert(PictureOf(strip, shot, host.Parameters(), s.warmup, s.time));
  std::map<Picture, Image> shots;
  {
    ShotRenderer renderer(host, s, source);
    ProgressLine progress(static_cast<int>(wanted.size()));
    for (const Picture& picture : wanted) {
      shots.emplace(picture, renderer.Render(picture));
      progress.Update(static_cast<int>(shots.size()));
    }
    renderer.Finish();
  }
  Require(host.Deinitialise(), "DEINITIALISE");

  const std::vector<Image> strip = Strips(strips, host.Parameters(), shots, s, s.size.width, kStripColumns);
  for (std::size_t k = 0; k < strips.size(); ++k) {
    const std::filesystem::path path = std::filesystem::path(s.folder) / FileNameOf(strips[k].parameter->name);
    guard.Claim(path);
    WritePng(path.string(), strip[k]);
  }
  const std::filesystem::path sheet = std::filesystem::path(s.folder) / "sheet.png";
  guard.Claim(sheet);
  WritePng(sheet.string(), ArrangeStrips(Strips(strips, host.Parameters(), shots, s,
                                                std::min(s.size.width, kSheetFrameWidth), kSheetColumns)));
  guard.Keep();

  std::cout << info.name << ": " << strips.size() << " parameters, " << shots.size() << " pictures of "
            << s.size.width << "x" << s.size.height << " rendered; a strip per parameter and sheet.png in "
            << s.folder << "\n";
  return 0;
}

}  // namespace fxhost
