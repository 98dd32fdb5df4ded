// fxhost live where the build has no window toolkit (the Windows build): say so.

#include "host/Commands.h"
#include "host/core/base/HostError.h"

namespace fxhost {

int CommandLive(const Options&) {
  throw HostError("live is not part of this build of fxhost; it runs in the Linux build");
}

}  // namespace fxhost
