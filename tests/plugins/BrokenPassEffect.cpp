// A test plug-in on the framework that switches a memory pass on without
// writing its hook: the pass does not compile, so the host must see a failed
// instance and nothing may be left behind.

#include "ffgl/CFFGLPluginInfo.h"
#include "framework/FXBase.h"

namespace {

constexpr char kSource[] = R"(
void main() { fragColor = srcPM(fxUV / maxUV); }
)";

class BrokenPassEffect : public FXBase {
 public:
  BrokenPassEffect() {
    EnableState();
    SetupEffect(kSource, 0, 0, 0);
  }
};

FFResult CreateBroken(CFFGLPlugin** instance) {
  *instance = new BrokenPassEffect();
  return FF_SUCCESS;
}

const CFFGLPluginInfo kInfo(CreateBroken, "TBRK", "Test Broken Pass", 2, 1, 1, 0, FF_EFFECT, "", "");

}  // namespace
