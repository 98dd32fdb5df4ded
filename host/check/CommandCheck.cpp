// fxhost check: the checks table against one plug-in.

#include <iostream>

#include "host/check/Checks.h"
#include "host/Commands.h"

namespace fxhost {

int CommandCheck(const Options& options) {
  options.RequireKnown({});
  return RunChecks(options.Positional()[1], std::cout) ? 0 : 1;
}

}  // namespace fxhost
