// fxhost render: a clip through the plug-in, host-style, to PNG frames or a video file.

#include <cmath>
#include <iostream>
#include <memory>

#include "host/core/clip/ClipReader.h"
#include "host/Commands.h"
#include "host/render/FrameSink.h"
#include "host/core/timing/FrameTiming.h"
#include "host/core/base/HostError.h"
#include "host/core/plugin/HostInstance.h"
#include "host/core/media/InputSource.h"
#include "host/core/plugin/ParameterAssignment.h"
#include "host/core/base/ProgressLine.h"
#include "platform/Platform.h"

namespace fxhost {
namespace {

// The input: a video clip decoded by ffmpeg, or the synthetic clip or a still PNG.
struct RenderInput {
  std::string name;
  std::optional<ClipInfo> clip;
  std::optional<InputSource> source;

  explicit RenderInput(const std::string& input) : name(input) {
    if (IsClip(input))
      clip = ProbeClip(input);
    else
      source.emplace(input);
  }
};

struct RenderSettings {
  std::string plugin;
  Size inputSize, hardwareSize;
  std::optional<int> frames;  // none: to the clip's end
  double startTime = 0, bpm = 120;
  std::vector<std::string> sets;
  SinkSettings sink;
};

FrameRate ReadRate(const Options& o, const RenderInput& in) {
  if (o.Value("fps")) return ParseFrameRate(*o.Value("fps"));
  if (!in.clip) return {"60", 60};
  if (in.clip->rate.value <= 0) throw HostError(in.name + " does not tell its frame rate; give --fps");
  return in.clip->rate;
}

RenderSettings ReadSettings(const Options& o, const RenderInput& in) {
  o.RequireKnown({"input", "size", "input-size", "hw-size", "frames", "fps", "start-time", "bpm", "set", "out",
                  "background"});
  RenderSettings s;
  s.plugin = o.Positional()[1];
  s.sink.out = o.Value("out").value_or("");
  if (s.sink.out.empty()) throw HostError("render needs --out DIR (PNG frames) or --out FILE.mp4|.mov|.webm|.gif");
  s.sink.size = o.Value("size") ? ParseSize(*o.Value("size")) : in.clip ? in.clip->size : Size{640, 360};
  // A clip is scaled to the input size; a PNG is what it is.
  s.inputSize = s.sink.size;
  if (o.Value("input-size")) s.inputSize = ParseSize(*o.Value("input-size"));
  if (in.source && in.source->FixedSize()) {
    const Size still = *in.source->FixedSize();
    if (o.Value("input-size") && (still.width != s.inputSize.width || still.height != s.inputSize.height))
      throw HostError("--input-size differs from the size of " + in.name);
    s.inputSize = still;
  }
  s.hardwareSize = o.Value("hw-size") ? ParseSize(*o.Value("hw-size")) : s.inputSize;
  if (s.hardwareSize.width < s.inputSize.width || s.hardwareSize.height < s.inputSize.height)
    throw HostError("--hw-size must be at least the input size");
  if (o.Value("frames") || !in.clip) s.frames = o.Count("frames", 8, 1);
  s.sink.rate = ReadRate(o, in);
  s.startTime = ParseNumber(o.Value("start-time").value_or("0"));
  if (in.clip && s.startTime < 0) throw HostError("--start-time must not be negative for a clip");
  s.bpm = ParseNumber(o.Value("bpm").value_or("120"));
  if (o.Value("background")) s.sink.background = ParseBackground(*o.Value("background"));
  s.sets = o.Values("set");
  return s;
}

// For the progress line: the frames asked for, else what the clip's length holds.
std::optional<int> ExpectedFrames(const RenderSettings& s, const RenderInput& in) {
  if (s.frames) return s.frames;
  if (in.clip->duration <= 0) return std::nullopt;
  return static_cast<int>(std::lround(std::max(0.0, in.clip->duration - s.startTime) * s.sink.rate.value));
}

}  // namespace

int CommandRender(const Options& options) {
  const RenderInput in(options.Value("input").value_or("synthetic"));
  const RenderSettings s = ReadSettings(options, in);
  const Size size = s.sink.size;
  const std::unique_ptr<FrameSink> sink = OpenFrameSink(s.sink);
  std::optional<ClipReader> clip;
  if (in.clip) clip.emplace(in.name, *in.clip, s.startTime, s.sink.rate, s.inputSize, s.frames);

  // Frames written to files must not depend on how fast the driver links in the
  // background: debris waits for its programs instead of sitting frames out, and
  // a brand kit for its text and logo instead of showing the old ones.
  platform::SetEnv("FX_DEBRIS_WAIT_FOR_LINK", "1");
  platform::SetEnv("FX_BRAND_WAIT_FOR_LOAD", "1");
  PluginLibrary library(s.plugin);
  PluginHost host(library);
  const PluginInfo info = host.StartUp();

  HostFramebuffer target(size.width, size.height);
  InputTexture input(s.inputSize.width, s.inputSize.height, s.hardwareSize.width, s.hardwareSize.height);
  const FFGLViewportStruct viewport{0, 0, static_cast<FFUInt32>(size.width), static_cast<FFUInt32>(size.height)};
  std::vector<double> seconds;
  {
    HostInstance instance(host, viewport, target.Name());
    for (const std::string& assignment : s.sets) ApplyAssignment(host, instance, assignment);
    ProgressLine progress(ExpectedFrames(s, in));
    for (int k = 0; !s.frames || k < *s.frames; ++k) {
      const std::optional<Image> picture = clip ? clip->Next() : in.source->Frame(k, s.inputSize);
      if (!picture) break;
      input.Upload(*picture);
      // Frame k shows the clip at its own time: the start plus k frames.
      seconds.push_back(TimeGlWork([&] {
        Require(instance.Frame(s.startTime + k / s.sink.rate.value, s.bpm, input, target),
                "frame " + std::to_string(k) + " (SET_TIME, SET_BEATINFO, PROCESS_OPENGL)");
      }));
      sink->Write(target.ReadImage());
      progress.Update(k + 1);
    }
    Require(instance.Destroy(), "DEINSTANTIATE_GL");
  }
  Require(host.Deinitialise(), "DEINITIALISE");
  if (seconds.empty())
    throw HostError(in.name + " has no frames from --start-time " + options.Value("start-time").value_or("0") + " on");
  sink->Finish();

  const int frames = static_cast<int>(seconds.size());
  std::cout << info.name << ": " << frames << " frames of " << size.width << "x" << size.height << " at "
            << s.sink.rate.text << " fps to " << s.sink.out << ", median frame time " << Summarise(seconds).median
            << " ms";
  if (s.frames && frames < *s.frames) std::cout << " (the clip ends after " << frames << " frames)";
  std::cout << "\n";
  return 0;
}

}  // namespace fxhost
