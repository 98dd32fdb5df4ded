#pragma once
// One cycle of a soak that unloads the plug-in while instances are alive, as a host
// does when it rescans its plug-in folder, or when it crashes or is careless: a
// project's context made anew with host objects in it, the plug-in loaded, 2 or 3
// instances made and driven, some released, DEINITIALISE on some cycles and not on
// others, and the library unloaded with the rest alive while the project's context,
// the host's other context or none is current.
//
// An unloading plug-in cannot know which context is current, so its unload must leave
// GL alone: in both contexts the census and the host's objects with their contents
// must be as they were before. Then the project is closed, its context destroyed and
// with it whatever the abandoned instances left in it; a host that kept that context
// would keep those objects too (the plug-in can no longer delete them), so closing
// it is what makes memory a measure of the plug-in's own leaks. The library must be
// gone after each unload, or the cycle tested nothing.

#include <string>

#include "host/core/context/GlContext.h"
#include "host/core/gl/KnownContents.h"
#include "host/core/gl/ObjectCensus.h"
#include "host/soak/SoakContext.h"
#include "host/soak/SoakCycle.h"
#include "host/soak/SoakFailures.h"

namespace fxhost {

class RescanCycle {
 public:
  // Makes the host's other context and its objects; no library is loaded until Run.
  RescanCycle(std::string path, const SoakSettings& settings, SoakFailures& failures);
  ~RescanCycle();
  RescanCycle(const RescanCycle&) = delete;
  RescanCycle& operator=(const RescanCycle&) = delete;

  // Cycle number `cycle`, from 1. Afterwards the library is unloaded and no context
  // is current.
  LiveFigures Run(int cycle, bool takeCensus);

  // The host's other context, made current: its census now and before the first load.
  ObjectCensus HostCensusNow() const;
  const ObjectCensus& HostBaseline() const { return hostBaseline_; }

 private:
  void ExpectIntact(const char* context, const ObjectCensus& before, const KnownContents& objects);

  std::string path_;
  SoakSettings settings_;
  SoakFailures& failures_;
  GlContext hostContext_;  // the host's own, such as its interface's, for the whole run
  KnownContents hostObjects_;
  ObjectCensus hostBaseline_;
};

}  // namespace fxhost
