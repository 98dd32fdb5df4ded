#pragma once
// The fxhost commands; each answers the process exit code. The GL context is current.

#include "host/Options.h"

namespace fxhost {

int CommandInfo(const Options& options);
int CommandRender(const Options& options);
int CommandCheck(const Options& options);

}  // namespace fxhost
