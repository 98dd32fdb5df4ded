#pragma once
// One cycle of a soak, what a host does over an instance's life: two instances at
// different sizes (a preview and an output), frames with every parameter moving,
// RESIZE to another viewport, frames whose input differs from the viewport in size,
// DEINSTANTIATE_GL; now and then the GL context is lost in the middle and the
// instances are made again in the new one. Every call that must succeed is checked,
// and so is the GL state after every call that may touch GL.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "host/core/plugin/HostInstance.h"
#include "host/core/plugin/ParameterAssignment.h"
#include "host/soak/SoakContext.h"
#include "host/soak/SoakFailures.h"

namespace fxhost {

struct SoakSettings {
  int cycles = 100;
  Size size{64, 36};         // the first instance's first viewport
  int framesPerStep = 1;     // frames each instance renders after each step
  int contextLossEvery = 25; // cycles
  ParameterRequests requests;  // --look and --set, sent to every instance once it is made
};

// Taken while the cycle's instances are alive.
struct LiveFigures {
  std::optional<std::uint64_t> residentBytes;
  std::optional<ObjectCensus> census;  // only when asked for
};

class SoakCycle {
 public:
  using Instances = std::vector<std::unique_ptr<HostInstance>>;

  SoakCycle(const PluginHost& host, SoakContext& context, const SoakSettings& settings, SoakFailures& failures);

  // Cycle number `cycle`, from 1. Afterwards no instance is left and the GL objects
  // must be the baseline again (a failure otherwise).
  LiveFigures Run(int cycle, bool takeCensus);
  // Cycle `cycle` of a soak that unloads the plug-in with instances alive: `count`
  // instances made, driven and resized as in Run, then the first `released` of them
  // released. Answers the rest, alive.
  Instances DriveAndRelease(int cycle, int count, int released);

 private:
  FFGLViewportStruct Viewport(int instance, int shape) const;
  ExpectedGlState Expected(const HostInstance& instance) const;
  Instances Instantiate(int count);
  void Render(Instances& instances, int round);
  void Frame(HostInstance& instance, int instanceNumber, int frame);
  void Resize(Instances& instances);
  void Destroy(Instances& instances);
  void ExpectBaseline(const char* when);

  const PluginHost& host_;
  SoakContext& context_;
  SoakSettings settings_;
  SoakFailures& failures_;
  int cycle_ = 0;
  int step_ = 0;  // the parameter walk's position; advances every frame
};

}  // namespace fxhost
