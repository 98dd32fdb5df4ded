/*
 * Plays a host that makes instances, renders, resizes, renders again and releases them, checking
 * results and GL state on the way. Run does the whole life and ends at the context's baseline;
 * DriveAndRelease stops early and hands the remaining instances to its caller. Both share the same
 * steps, which use cycle_ to vary sizes and inputs and step_ to move the parameters. A failed call
 * is recorded rather than thrown, so one cycle can report several.
 */
#include "host/soak/SoakCycle.h"

#include <algorithm>
#include <iterator>

#include "host/core/base/HostError.h"
#include "host/core/plugin/ParameterWalk.h"
#include "platform/ProcessMemory.h"

namespace fxhost {
namespace {

constexpr int kInstances = 2;
constexpr double kBpm = 120.0;
constexpr double kFps = 60.0;

// Viewport shapes in halves of the soak's size: the size itself, larger, smaller,
// double, and flatter. Each instance starts at its own shape and is resized to
// another one that changes from cycle to cycle.
constexpr int kShapes[][2] = {{2, 2}, {1, 1}, {3, 3}, {4, 4}, {2, 1}};
constexpr int kShapeCount = static_cast<int>(std::size(kShapes));

}  // namespace

SoakCycle::SoakCycle(const PluginHost& host, SoakContext& context, const SoakSettings& settings,
                     SoakFailures& failures)
    : host_(host), context_(context), settings_(settings), failures_(failures) {}

// Each instance gets its own offset, so a viewport origin mixed up between instances shows. At
// 64x36, instance 1 with shape 2 sits at 4,3 and measures 96x54.
FFGLViewportStruct SoakCycle::Viewport(int instance, int shape) const {
  const int* halves = kShapes[shape % kShapeCount];
  return {static_cast<FFUInt32>(1 + 3 * instance), static_cast<FFUInt32>(1 + 2 * instance),
          static_cast<FFUInt32>(std::max(1, settings_.size.width * halves[0] / 2)),
          static_cast<FFUInt32>(std::max(1, settings_.size.height * halves[1] / 2))};
}

ExpectedGlState SoakCycle::Expected(const HostInstance& instance) const {
  return {context_.Target().Name(), instance.Viewport()};
}

LiveFigures SoakCycle::Run(int cycle, bool takeCensus) {
  cycle_ = cycle;
  failures_.StartCycle(cycle);
  Instances instances = Instantiate(kInstances);
  Render(instances, 0);
  if (cycle % settings_.contextLossEvery == 0) {
    // Instances must be gone before the loss, and the census is compared now because Lose replaces
    // the baseline.
    Destroy(instances);
    ExpectBaseline("before the context was lost");
    context_.Lose();
    instances = Instantiate(kInstances);
    Render(instances, 1);
  }
  Resize(instances);
  Render(instances, 2);
  glFinish();
  LiveFigures live{platform::ResidentBytes(), std::nullopt};
  if (takeCensus) live.census = TakeCensus();
  // Hosts release in either order.
  if (cycle % 2) std::reverse(instances.begin(), instances.end());
  Destroy(instances);
  ExpectBaseline("after the last instance was gone");
  return live;
}

// The step is computed from the cycle number because a caller may use a new SoakCycle each time. A
// cycle renders twice, so at one frame per step cycle 3 starts at step 4.
SoakCycle::Instances SoakCycle::DriveAndRelease(int cycle, int count, int released) {
  cycle_ = cycle;
  // The parameter walk goes on where the previous cycle's left it.
  step_ = 2 * settings_.framesPerStep * (cycle - 1);
  Instances instances = Instantiate(count);
  Render(instances, 0);
  Resize(instances);
  Render(instances, 2);
  // Clamped because failed instantiations can leave fewer instances than asked for.
  const auto firstKept = instances.begin() + std::clamp<std::ptrdiff_t>(released, 0, std::ssize(instances));
  Instances kept(std::make_move_iterator(firstKept), std::make_move_iterator(instances.end()));
  // The moved-from pointers are null and must be erased before Destroy dereferences what is left.
  instances.erase(firstKept, instances.end());
  Destroy(instances);
  return kept;
}

SoakCycle::Instances SoakCycle::Instantiate(int count) {
  Instances instances;
  for (int i = 0; i < count; ++i) {
    // Instances 0, 1 and 2 start at shapes 0, 2 and 4.
    const FFGLViewportStruct viewport = Viewport(i, 2 * i);
    try {
      instances.push_back(std::make_unique<HostInstance>(host_, viewport, context_.Target().Name()));
    } catch (const HostError& e) {
      failures_.Add(e.what());
      // The cycle carries on with fewer instances; later steps go by the vector's size.
      continue;
    }
    failures_.ExpectGlState(Expected(*instances.back()), "INSTANTIATE_GL");
    try {
      ApplyRequests(host_, *instances.back(), settings_.requests);
    } catch (const HostError& e) {
      failures_.Add(e.what());
    }
  }
  return instances;
}

void SoakCycle::Render(Instances& instances, int round) {
  for (int frame = 0; frame < settings_.framesPerStep; ++frame) {
    for (std::size_t i = 0; i < instances.size(); ++i)
      Frame(*instances[i], static_cast<int>(i), round * settings_.framesPerStep + frame);
    // Advances once per frame, not per instance; Frame adds the instance number, so neighbours are
    // one step apart in the walk.
    ++step_;
  }
}

// What a host does per frame: the changed parameters, the frame, then the values
// shown in its interface and the plug-in's events.
void SoakCycle::Frame(HostInstance& instance, int instanceNumber, int frame) {
  // A parameter without a value at this step is not sent.
  for (const ParameterInfo& parameter : host_.Parameters())
    if (const std::optional<float> value = WalkValue(parameter, step_ + instanceNumber))
      failures_.ExpectSuccess(instance.SetParam(parameter.index, *value), "SET_PARAMETER " + parameter.name);
  // Neighbouring instances get different inputs in the same frame: in cycle 1, frame 0, instance 0
  // takes input 1 and instance 1 takes input 2.
  const InputTexture& input = context_.Input(cycle_ + frame + instanceNumber);
  failures_.ExpectSuccess(instance.Frame(frame / kFps, kBpm, input, context_.Target()), "frame");
  failures_.ExpectGlState(Expected(instance), "PROCESS_OPENGL");
  for (const ParameterInfo& parameter : host_.Parameters())
    if (!instance.ParamDisplay(parameter.index))
      failures_.Add("GET_PARAMETER_DISPLAY " + parameter.name + " answered no text");
  instance.ParamEvents();
}

void SoakCycle::Resize(Instances& instances) {
  for (std::size_t i = 0; i < instances.size(); ++i) {
    const int start = 2 * static_cast<int>(i);
    // The added 1 to 4 is never a multiple of the five shapes, so the new shape differs from the
    // starting one. Instance 1 in cycle 3 goes from shape 2 to 2 + 1 + 3 = 6, which wraps to 1.
    const FFGLViewportStruct viewport = Viewport(static_cast<int>(i), start + 1 + cycle_ % (kShapeCount - 1));
    failures_.ExpectSuccess(instances[i]->Resize(viewport, context_.Target().Name()), "RESIZE");
    failures_.ExpectGlState(Expected(*instances[i]), "RESIZE");
  }
}

void SoakCycle::Destroy(Instances& instances) {
  for (const std::unique_ptr<HostInstance>& instance : instances) {
    const ExpectedGlState expected = Expected(*instance);
    // State is set beforehand, so the check below concerns this release and not what an earlier
    // call left.
    SetDefaultGlState(expected);
    failures_.ExpectSuccess(instance->Destroy(), "DEINSTANTIATE_GL");
    failures_.ExpectGlState(expected, "DEINSTANTIATE_GL");
  }
  instances.clear();
}

void SoakCycle::ExpectBaseline(const char* when) { failures_.ExpectCensus(context_.Baseline(), when); }

}  // namespace fxhost
