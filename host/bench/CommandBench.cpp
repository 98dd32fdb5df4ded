// fxhost bench: the plug-in's time per frame, measured next to the cheapest frame a
// host could make of the same input (a bare copy) in the same run; with --stages
// also where the plug-in's frame goes, stage by stage, and inside the analysis
// stages pass by pass.

#include <algorithm>
#include <optional>
#include <cstdio>
#include <iostream>

#include "host/Commands.h"
#include "host/core/gl/CopyPass.h"
#include "host/core/timing/FrameTiming.h"
#include "host/core/plugin/GlStateCheck.h"
#include "host/core/plugin/HostInstance.h"
#include "host/core/media/InputSource.h"
#include "host/core/base/Json.h"
#include "host/core/plugin/ParameterAssignment.h"
#include "host/core/timing/StageBreakdown.h"
#include "platform/Platform.h"

namespace fxhost {
namespace {

constexpr double kFps = 60;
constexpr double kBpm = 120;
// Distinct input pictures, uploaded before timing starts and then cycled, so making
// and uploading the clip stays out of the numbers.
constexpr int kInputPictures = 8;

struct BenchSettings {
  std::string plugin, input;
  Size size;
  int frames = 60, warmup = 10;
  bool stages = false;
  ParameterRequests parameters;
};

int RoundUpToWindow(int frames) {
  return (frames + kFramesPerPassTimeLine - 1) / kFramesPerPassTimeLine * kFramesPerPassTimeLine;
}

BenchSettings ReadSettings(const Options& o) {
  o.RequireKnown({"input", "size", "frames", "warmup", "set", "look", "json", "stages"});
  BenchSettings s;
  s.plugin = o.Positional()[1];
  s.input = o.Value("input").value_or("synthetic");
  s.size = ParseSize(o.Value("size").value_or("1280x720"));
  s.frames = o.Count("frames", 60, 1);
  s.warmup = o.Count("warmup", 10, 0);
  s.parameters = ReadParameterRequests(o);
  s.stages = o.Flag("stages");
  // The plug-in averages its stage times over 30 frames: whole windows of warm-up
  // frames and of timed frames keep the two apart.
  if (s.stages) {
    s.frames = RoundUpToWindow(s.frames);
    s.warmup = RoundUpToWindow(s.warmup);
  }
  return s;
}

struct BenchResult {
  std::string plugin;
  TimeSummary pluginMs, copyMs;
  std::optional<StageBreakdown> stages;
  std::optional<StageBreakdown> analysisPasses;  // from a plug-in on the effect framework
};

std::vector<InputTexture> UploadInputs(const InputSource& source, Size outputSize, int frameCount) {
  const Size size = source.FixedSize().value_or(outputSize);
  const int count = source.FixedSize() ? 1 : std::min(kInputPictures, frameCount);
  std::vector<InputTexture> inputs;
  inputs.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    inputs.emplace_back(size.width, size.height);
    inputs.back().Upload(source.Frame(k, size));
  }
  return inputs;
}

// Frame k of the plug-in, then frame k of the copy, so a change in the machine's load
// falls on both alike. Each copy frame starts from the host's default state, as each
// plug-in frame does.
BenchResult Run(const BenchSettings& s) {
  const InputSource source(s.input);
  // Read by the plug-in once, when it is loaded: every stage ends with a glFinish
  // and is timed on the CPU clock.
  if (s.stages) {
    platform::SetEnv("FX_PASS_TIMES", "finish");
    platform::SetEnv("FX_ANALYSIS_TIMES", "1");
  }
  // Every measured frame does the whole frame's work, debris and the brand kit's
  // text and logo included, however long the driver takes to link in the
  // background or a brand worker to load.
  platform::SetEnv("FX_DEBRIS_WAIT_FOR_LINK", "1");
  platform::SetEnv("FX_BRAND_WAIT_FOR_LOAD", "1");
  PluginLibrary library(s.plugin);
  PluginHost host(library);
  const std::string name = host.StartUp().name;
  const HostFramebuffer target(s.size.width, s.size.height);
  const std::vector<InputTexture> inputs = UploadInputs(source, s.size, s.warmup + s.frames);
  const CopyPass copyPass;
  const FFGLViewportStruct viewport{0, 0, static_cast<FFUInt32>(s.size.width), static_cast<FFUInt32>(s.size.height)};
  std::vector<double> pluginSeconds, copySeconds;
  std::string passTimeLines;
  {
    std::optional<platform::StandardErrorCapture> capture;
    if (s.stages) capture.emplace();
    HostInstance instance(host, viewport, target.Name());
    ApplyRequests(host, instance, s.parameters);
    for (int k = 0; k < s.warmup + s.frames; ++k) {
      const InputTexture& input = inputs[static_cast<std::size_t>(k) % inputs.size()];
      const double pluginTime = TimeGlWork([&] {
        Require(instance.Frame(k / kFps, kBpm, input, target),
                "frame " + std::to_string(k) + " (SET_TIME, SET_BEATINFO, PROCESS_OPENGL)");
      });
      instance.ParamEvents();  // as a host's panel polls every frame
      const double copyTime = TimeGlWork([&] {
        SetDefaultGlState({target.Name(), viewport});
        copyPass.Draw(input, target);
      });
      if (k < s.warmup) continue;
      pluginSeconds.push_back(pluginTime);
      copySeconds.push_back(copyTime);
    }
    Require(instance.Destroy(), "DEINSTANTIATE_GL");
    if (capture) passTimeLines = capture->Finish();
  }
  Require(host.Deinitialise(), "DEINITIALISE");
  BenchResult result{name, Summarise(pluginSeconds), Summarise(copySeconds), std::nullopt, std::nullopt};
  if (!s.stages) return result;
  const int warmupLines = s.warmup / kFramesPerPassTimeLine;
  result.stages = ReadStageBreakdown(passTimeLines, warmupLines);
  if (passTimeLines.find(kAnalysisLinePrefix) != std::string::npos)
    result.analysisPasses = ReadStageBreakdown(passTimeLines, warmupLines, kAnalysisLinePrefix);
  return result;
}

double StagesTotalMs(const StageBreakdown& stages) {
  double total = 0;
  for (const StageTime& t : stages.stages) total += t.medianMs;
  return std::max(total, 1e-9);  // shares stay finite
}

void PrintTableRow(const char* what, const TimeSummary& t) {
  std::printf("%-10s %9.3f %9.3f %9.3f %9.3f %9.3f\n", what, t.median, t.p10, t.p90, t.min, t.max);
}

void PrintTable(const BenchSettings& s, const BenchResult& r) {
  std::printf("%s at %dx%d, %s input: %d timed frames after %d warm-up\n", r.plugin.c_str(), s.size.width,
              s.size.height, s.input.c_str(), s.frames, s.warmup);
  std::printf("%-10s %9s %9s %9s %9s %9s   ms per frame\n", "", "median", "p10", "p90", "min", "max");
  PrintTableRow("plug-in", r.pluginMs);
  PrintTableRow("bare copy", r.copyMs);
  std::printf("plug-in / bare copy, medians: %.1fx\n", r.pluginMs.median / r.copyMs.median);
  if (!r.stages) return;
  std::printf("\nstages, with a glFinish at every stage boundary (medians of %d averages of %d frames):\n",
              r.stages->windows, kFramesPerPassTimeLine);
  const double total = StagesTotalMs(*r.stages);
  for (const StageTime& t : r.stages->stages)
    std::printf("%-10s %9.3f ms %6.1f %%\n", t.stage.c_str(), t.medianMs, 100.0 * t.medianMs / total);
  std::printf("%-10s %9.3f ms\n", "all stages", total);
  if (!r.analysisPasses) return;
  std::printf("\nstab and fields pass by pass, each pass ending with a glFinish (share of all stages):\n");
  for (const StageTime& t : r.analysisPasses->stages)
    std::printf("%-10s %9.3f ms %6.1f %%\n", t.stage.c_str(), t.medianMs, 100.0 * t.medianMs / total);
}

std::string JsonSummary(const TimeSummary& t) {
  return "{\"median\": " + JsonNumber(t.median, 6) + ", \"p10\": " + JsonNumber(t.p10, 6) +
         ", \"p90\": " + JsonNumber(t.p90, 6) + ", \"min\": " + JsonNumber(t.min, 6) +
         ", \"max\": " + JsonNumber(t.max, 6) + "}";
}

// Milliseconds and share of all stages, for each stage or pass.
void PrintJsonTimes(const char* key, const std::vector<StageTime>& times, double totalMs) {
  std::cout << ",\n  " << JsonString(key) << ": {";
  const char* separator = "\n";
  for (const StageTime& t : times) {
    std::cout << separator << "    " << JsonString(t.stage) << ": {\"median_ms\": " << JsonNumber(t.medianMs, 6)
              << ", \"share\": " << JsonNumber(t.medianMs / totalMs, 4) << "}";
    separator = ",\n";
  }
  std::cout << "\n  }";
}

void PrintJson(const BenchSettings& s, const BenchResult& r) {
  std::cout << "{\n"
            << "  \"plugin\": " << JsonString(r.plugin) << ",\n"
            << "  \"width\": " << s.size.width << ",\n"
            << "  \"height\": " << s.size.height << ",\n"
            << "  \"input\": " << JsonString(s.input) << ",\n"
            << "  \"warmup_frames\": " << s.warmup << ",\n"
            << "  \"timed_frames\": " << s.frames << ",\n"
            << "  \"plugin_ms\": " << JsonSummary(r.pluginMs) << ",\n"
            << "  \"copy_ms\": " << JsonSummary(r.copyMs) << ",\n"
            << "  \"ratio\": " << JsonNumber(r.pluginMs.median / r.copyMs.median, 4);
  if (r.stages) {
    std::cout << ",\n  \"stage_windows\": " << r.stages->windows;
    PrintJsonTimes("stages", r.stages->stages, StagesTotalMs(*r.stages));
  }
  if (r.analysisPasses) PrintJsonTimes("analysis_passes", r.analysisPasses->stages, StagesTotalMs(*r.stages));
  std::cout << "\n}\n";
}

}  // namespace

int CommandBench(const Options& options) {
  const BenchSettings settings = ReadSettings(options);
  const BenchResult result = Run(settings);
  if (options.Flag("json")) PrintJson(settings, result);
  else PrintTable(settings, result);
  return 0;
}

}  // namespace fxhost
