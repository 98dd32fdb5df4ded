// fxhost render: a short clip through the plug-in, host-style, to PNG files.

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "host/Commands.h"
#include "host/ContactSheet.h"
#include "host/FrameTiming.h"
#include "host/HostError.h"
#include "host/HostInstance.h"
#include "host/ImageIO.h"
#include "host/InputSource.h"
#include "host/ParameterAssignment.h"

namespace fxhost {
namespace {

struct RenderSettings {
  std::string plugin, input, outDir;
  Size size, inputSize, hardwareSize;
  int frames = 8;
  double fps = 60, startTime = 0, bpm = 120;
  std::vector<std::string> sets;
};

// Fills in defaults for absent options. What it rejects ends the command before the output folder
// is made or the plug-in loaded.
RenderSettings ReadSettings(const Options& o, const InputSource& source) {
  o.RequireKnown({"input", "size", "input-size", "hw-size", "frames", "fps", "start-time", "bpm", "set", "out"});
  RenderSettings s;
  s.plugin = o.Positional()[1];
  s.input = o.Value("input").value_or("synthetic");
  s.outDir = o.Value("out").value_or("");
  if (s.outDir.empty()) throw HostError("render needs --out DIR");
  s.size = ParseSize(o.Value("size").value_or("640x360"));
  // An explicit --input-size comes first, then the file's own size, then the output size.
  s.inputSize = o.Value("input-size") ? ParseSize(*o.Value("input-size")) : source.FixedSize().value_or(s.size);
  // Only an explicit --input-size can fail here, because without one the size was taken from the
  // file itself.
  if (const auto file = source.FixedSize(); file && (file->width != s.inputSize.width || file->height != s.inputSize.height))
    throw HostError("--input-size differs from the size of " + s.input);
  // The texture may be larger than the picture in it, but not smaller in either direction: a
  // 640x360 input with a 1024x256 texture is refused, as 256 is below 360.
  s.hardwareSize = o.Value("hw-size") ? ParseSize(*o.Value("hw-size")) : s.inputSize;
  if (s.hardwareSize.width < s.inputSize.width || s.hardwareSize.height < s.inputSize.height)
    throw HostError("--hw-size must be at least the input size");
  s.frames = o.Count("frames", 8, 1);
  s.fps = ParseNumber(o.Value("fps").value_or("60"));
  if (s.fps <= 0) throw HostError("--fps must be positive");
  s.startTime = ParseNumber(o.Value("start-time").value_or("0"));
  s.bpm = ParseNumber(o.Value("bpm").value_or("120"));
  s.sets = o.Values("set");
  return s;
}

// Zero padding keeps names in frame order when sorted as text: index 7 gives frame_0007.png. From
// 10000 on the number simply grows wider.
std::string FramePath(const std::string& dir, int index) {
  char name[32];
  std::snprintf(name, sizeof name, "frame_%04d.png", index);
  return (std::filesystem::path(dir) / name).string();
}

}  // namespace

int CommandRender(const Options& options) {
  // The source is opened before the settings are read, because the input size may depend on the
  // size of its file.
  const InputSource source(options.Value("input").value_or("synthetic"));
  const RenderSettings s = ReadSettings(options, source);
  std::filesystem::create_directories(s.outDir);

  PluginLibrary library(s.plugin);
  PluginHost host(library);
  const PluginInfo info = host.StartUp();

  HostFramebuffer target(s.size.width, s.size.height);
  InputTexture input(s.inputSize.width, s.inputSize.height, s.hardwareSize.width, s.hardwareSize.height);
  const FFGLViewportStruct viewport{0, 0, static_cast<FFUInt32>(s.size.width), static_cast<FFUInt32>(s.size.height)};
  std::vector<Image> frames;
  std::vector<double> seconds;
  {
    // The instance lives in a block of its own so that it is gone before the host sends
    // DEINITIALISE.
    HostInstance instance(host, viewport, target.Name());
    for (const std::string& assignment : s.sets) ApplyAssignment(host, instance, assignment);
    for (int k = 0; k < s.frames; ++k) {
      // The upload stays outside the timed call, as do reading back and writing the PNG, so the
      // median covers the plug-in's frame alone.
      input.Upload(source.Frame(k, s.inputSize));
      seconds.push_back(TimeGlWork([&] {
        // Time follows from the frame index instead of being summed, so no rounding error builds
        // up: at 60 fps from 0, frame 3 is at 0.05 s.
        Require(instance.Frame(s.startTime + k / s.fps, s.bpm, input, target),
                "frame " + std::to_string(k) + " (SET_TIME, SET_BEATINFO, PROCESS_OPENGL)");
      }));
      // Each picture stays in memory until the contact sheet is made, so memory use grows with
      // --frames.
      frames.push_back(target.ReadImage());
      WritePng(FramePath(s.outDir, k), frames.back());
    }
    // Destroyed explicitly so that the plug-in's answer is checked.
    Require(instance.Destroy(), "DEINSTANTIATE_GL");
  }
  Require(host.Deinitialise(), "DEINITIALISE");
  WritePng((std::filesystem::path(s.outDir) / "contact_sheet.png").string(), MakeContactSheet(frames));

  std::cout << info.name << ": " << s.frames << " frames of " << s.size.width << "x" << s.size.height << " to "
            << s.outDir << ", median frame time " << Summarise(seconds).median << " ms\n";
  return 0;
}

}  // namespace fxhost
