// fxhost render: a short clip through the plug-in, host-style, to PNG files.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "host/Commands.h"
#include "host/ContactSheet.h"
#include "host/HostError.h"
#include "host/HostInstance.h"
#include "host/ImageIO.h"
#include "host/SyntheticClip.h"
#include "platform/Platform.h"

namespace fxhost {
namespace {

struct RenderSettings {
  std::string plugin, input, outDir;
  Size size, inputSize, hardwareSize;
  int frames = 8;
  double fps = 60, startTime = 0, bpm = 120;
  std::vector<std::string> sets;
};

bool IsSynthetic(const std::string& input) { return input == "synthetic" || input == "synthetic-opaque"; }

// Where the input pictures come from: one PNG for every frame, or the synthetic clip.
class InputSource {
 public:
  explicit InputSource(const std::string& input)
      : synthetic_(IsSynthetic(input)), opaque_(input == "synthetic-opaque") {
    if (!synthetic_) still_ = ReadPng(input);
  }
  // The PNG's own size, when the input is a file.
  std::optional<Size> FixedSize() const {
    if (synthetic_) return std::nullopt;
    return Size{still_.width, still_.height};
  }
  Image Frame(int index, Size size) const {
    return synthetic_ ? SyntheticFrame(index, size.width, size.height, opaque_) : still_;
  }

 private:
  bool synthetic_, opaque_;
  Image still_;
};

RenderSettings ReadSettings(const Options& o, const InputSource& source) {
  o.RequireKnown({"input", "size", "input-size", "hw-size", "frames", "fps", "start-time", "bpm", "set", "out"});
  RenderSettings s;
  s.plugin = o.Positional()[1];
  s.input = o.Value("input").value_or("synthetic");
  s.outDir = o.Value("out").value_or("");
  if (s.outDir.empty()) throw HostError("render needs --out DIR");
  s.size = ParseSize(o.Value("size").value_or("640x360"));
  s.inputSize = o.Value("input-size") ? ParseSize(*o.Value("input-size")) : source.FixedSize().value_or(s.size);
  if (const auto file = source.FixedSize(); file && (file->width != s.inputSize.width || file->height != s.inputSize.height))
    throw HostError("--input-size differs from the size of " + s.input);
  s.hardwareSize = o.Value("hw-size") ? ParseSize(*o.Value("hw-size")) : s.inputSize;
  if (s.hardwareSize.width < s.inputSize.width || s.hardwareSize.height < s.inputSize.height)
    throw HostError("--hw-size must be at least the input size");
  const double frames = ParseNumber(o.Value("frames").value_or("8"));
  if (frames < 1 || frames > 100000 || frames != static_cast<int>(frames)) throw HostError("--frames must be a count");
  s.frames = static_cast<int>(frames);
  s.fps = ParseNumber(o.Value("fps").value_or("60"));
  if (s.fps <= 0) throw HostError("--fps must be positive");
  s.startTime = ParseNumber(o.Value("start-time").value_or("0"));
  s.bpm = ParseNumber(o.Value("bpm").value_or("120"));
  s.sets = o.Values("set");
  return s;
}

// An option parameter takes one of its labels or a number, others a number.
float ValueFor(const ParameterInfo& p, const std::string& text) {
  for (const OptionElement& e : p.elements)
    if (e.name == text) return e.value;
  try {
    return static_cast<float>(ParseNumber(text));
  } catch (const HostError&) {
    std::string labels;
    for (const OptionElement& e : p.elements) labels += (labels.empty() ? "" : ", ") + e.name;
    throw HostError("--set " + p.name + ": \"" + text + "\" is " +
                    (labels.empty() ? "not a number" : "neither a number nor a label (" + labels + ")"));
  }
}

// NAME=VALUE, sent with SET_PARAMETER.
void ApplySet(const PluginHost& host, HostInstance& instance, const std::string& assignment) {
  const std::size_t equals = assignment.find('=');
  if (equals == std::string::npos) throw HostError("--set \"" + assignment + "\" is not NAME=VALUE");
  const std::string name = assignment.substr(0, equals);
  std::string text = assignment.substr(equals + 1);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  const ParameterInfo& p = host.Parameters()[host.ParameterIndex(name)];
  if (instance.SetParam(p.index, ValueFor(p, text)) != FF_SUCCESS)
    throw HostError("SET_PARAMETER " + name + " = " + text + " answered FF_FAIL");
}

void Require(FFResult result, const std::string& what) {
  if (result != FF_SUCCESS) throw HostError(what + " answered FF_FAIL");
}

std::string FramePath(const std::string& dir, int index) {
  char name[32];
  std::snprintf(name, sizeof name, "frame_%04d.png", index);
  return (std::filesystem::path(dir) / name).string();
}

}  // namespace

int CommandRender(const Options& options) {
  const InputSource source(options.Value("input").value_or("synthetic"));
  const RenderSettings s = ReadSettings(options, source);
  std::filesystem::create_directories(s.outDir);

  PluginLibrary library(s.plugin);
  PluginHost host(library);
  const PluginInfo info = host.Info();
  host.Initialise();
  host.Extended();
  host.Caps();
  host.Parameters();

  HostFramebuffer target(s.size.width, s.size.height);
  InputTexture input(s.inputSize.width, s.inputSize.height, s.hardwareSize.width, s.hardwareSize.height);
  const FFGLViewportStruct viewport{0, 0, static_cast<FFUInt32>(s.size.width), static_cast<FFUInt32>(s.size.height)};
  std::vector<Image> frames;
  std::vector<double> seconds;
  {
    HostInstance instance(host, viewport, target.Name());
    for (const std::string& assignment : s.sets) ApplySet(host, instance, assignment);
    for (int k = 0; k < s.frames; ++k) {
      const double time = s.startTime + k / s.fps;
      const double bars = time * s.bpm / 60.0 / 4.0;
      input.Upload(source.Frame(k, s.inputSize));
      const double started = platform::MonotonicSeconds();
      Require(instance.SetTime(time), "SET_TIME");
      Require(instance.SetBeat(static_cast<float>(s.bpm), static_cast<float>(bars - std::floor(bars))),
              "SET_BEATINFO");
      Require(instance.Process({&input}, target), "PROCESS_OPENGL on frame " + std::to_string(k));
      glFinish();
      seconds.push_back(platform::MonotonicSeconds() - started);
      frames.push_back(target.ReadImage());
      WritePng(FramePath(s.outDir, k), frames.back());
    }
    Require(instance.Destroy(), "DEINSTANTIATE_GL");
  }
  Require(host.Deinitialise(), "DEINITIALISE");
  WritePng((std::filesystem::path(s.outDir) / "contact_sheet.png").string(), MakeContactSheet(frames));

  std::nth_element(seconds.begin(), seconds.begin() + static_cast<std::ptrdiff_t>(seconds.size() / 2), seconds.end());
  std::cout << info.name << ": " << s.frames << " frames of " << s.size.width << "x" << s.size.height << " to "
            << s.outDir << ", median frame time " << seconds[seconds.size() / 2] * 1000.0 << " ms\n";
  return 0;
}

}  // namespace fxhost
