/*
 * Runs one load, drive and unload of the plug-in per call and compares two GL contexts before and
 * after the unload. The host's other context and its baseline last for the whole run, while the
 * project's context is made anew in each cycle. SoakCycle drives the instances and hands back
 * those still alive; they are abandoned, the library is unloaded, and each context is made current
 * in turn for its checks. Problems are added to the shared failures.
 */
#include "host/soak/RescanCycle.h"

#include <optional>

#include "host/core/base/HostError.h"
#include "host/core/plugin/PluginLibrary.h"
#include "platform/Platform.h"
#include "platform/ProcessMemory.h"

namespace fxhost {
namespace {

enum class CurrentAtUnload { kProject, kHostContext, kNone };

// The cycle's shape. The periods differ, so within twelve cycles every kind of unload
// meets every instance count and both ways of ending, and some instance is always
// left alive.
struct Shape {
  int instances, released;
  bool deinitialise;
  CurrentAtUnload current;
};

Shape ShapeOf(int cycle) {
  const int instances = 2 + cycle % 2;
  // Cycle 7 gives 2 + 1 = 3 instances, 3 % 3 = 0 released, DEINITIALISE since 7 / 6 is odd, and 7
  // % 3 = 1, the host's context. The remainder by the instance count keeps released below it.
  return {instances, (cycle / 2) % instances, (cycle / 6) % 2 == 1, static_cast<CurrentAtUnload>(cycle % 3)};
}

const char* Describe(CurrentAtUnload current) {
  switch (current) {
    case CurrentAtUnload::kProject: return "the project's context current";
    case CurrentAtUnload::kHostContext: return "the host's other context current";
    case CurrentAtUnload::kNone: return "no context current";
  }
  return "";
}

}  // namespace

RescanCycle::RescanCycle(std::string path, const SoakSettings& settings, SoakFailures& failures)
    : path_(std::move(path)), settings_(settings), failures_(failures), hostObjects_(0) {
  glFinish();
  // The host's known objects already exist here, so the baseline includes them.
  hostBaseline_ = TakeCensus();
}

// The host's objects go while their context is current.
RescanCycle::~RescanCycle() { hostContext_.MakeCurrent(); }

ObjectCensus RescanCycle::HostCensusNow() const {
  hostContext_.MakeCurrent();
  return TakeCensus();
}

LiveFigures RescanCycle::Run(int cycle, bool takeCensus) {
  failures_.StartCycle(cycle);
  const Shape shape = ShapeOf(cycle);
  LiveFigures live;
  SoakContext project(settings_.size);
  const KnownContents projectObjects(static_cast<std::uint8_t>(cycle));
  {
    // Optional, so that both can be destroyed in the middle of the block, the host before the
    // library it was built on.
    std::optional<PluginLibrary> library;
    std::optional<PluginHost> host;
    try {
      library.emplace(path_);
      host.emplace(*library);
      host->StartUp();
    } catch (const HostError& e) {
      failures_.Add(e.what());
      // A failed load counts as a failure and gives empty figures; the run goes on with the next
      // cycle.
      return live;
    }
    SoakCycle::Instances alive =
        SoakCycle(*host, project, settings_, failures_).DriveAndRelease(cycle, shape.instances, shape.released);
    glFinish();
    live.residentBytes = platform::ResidentBytes();
    if (takeCensus) live.census = TakeCensus();
    if (shape.deinitialise) failures_.ExpectSuccess(host->Deinitialise(), "DEINITIALISE with instances alive");
    else host->Abandon();
    for (const std::unique_ptr<HostInstance>& instance : alive) instance->Abandon();
    // Taken after DEINITIALISE and the abandoning, so whatever the instances left behind is part
    // of the count and a later difference comes from the unload.
    const ObjectCensus projectBefore = TakeCensus();
    failures_.ExpectNoGlError("the last call before the unload");

    switch (shape.current) {
      case CurrentAtUnload::kProject: break;
      case CurrentAtUnload::kHostContext: hostContext_.MakeCurrent(); break;
      case CurrentAtUnload::kNone: GlContext::ReleaseCurrent(); break;
    }
    // Read while the library is still loaded; afterwards the address is only looked up, not
    // called.
    const void* entry = library->EntryAddress();
    host.reset();
    library.reset();
    if (platform::AddressInLoadedLibrary(entry))
      failures_.Add(std::string("the library stayed loaded after its unload with ") + Describe(shape.current));

    hostContext_.MakeCurrent();
    ExpectIntact("the host's other context", hostBaseline_, hostObjects_);
    // The project's context also stays current for the return, where projectObjects is destroyed
    // before project.
    project.MakeCurrent();
    ExpectIntact("the project's context", projectBefore, projectObjects);
  }
  return live;
}

void RescanCycle::ExpectIntact(const char* context, const ObjectCensus& before, const KnownContents& objects) {
  const std::string when = std::string("in ") + context + " after the unload";
  failures_.ExpectCensus(before, when);
  for (const std::string& problem : objects.Check()) failures_.Add(problem + " " + when);
  failures_.ExpectNoGlError(std::string("the checks in ") + context);
}

}  // namespace fxhost
