// fxhost check: the checks table against one plug-in.

#include <iostream>

#include "host/check/Checks.h"
#include "host/Commands.h"
#include "host/core/plugin/PluginLog.h"
#include "platform/Platform.h"

namespace fxhost {

int CommandCheck(const Options& options) {
  options.RequireKnown({});
  // A check judges frames, not the driver's or a worker's timing: a brand kit's text
  // and logo arrive in the frame that asks (so a logo texture made whenever the
  // worker happens to finish is never taken for a steady frame's leak), and debris
  // waits for its programs' links.
  platform::SetEnv("FX_DEBRIS_WAIT_FOR_LINK", "1");
  platform::SetEnv("FX_BRAND_WAIT_FOR_LOAD", "1");
  // Every check makes instances of its own: a shader error is printed for the first.
  PrintEachPluginMessageOnce();
  return RunChecks(options.Positional()[1], std::cout) ? 0 : 1;
}

}  // namespace fxhost
