// What the library registers with the host: one effect, "Vob Flintgale".

#include "VobFXVersion.h"
#include "ffgl/CFFGLPluginInfo.h"
#include "plugin/VELD_Flintgale.h"

namespace {

FFResult CreateFlintgale(CFFGLPlugin** instance) {
  *instance = new VELD_Flintgale();
  return FF_SUCCESS;
}

const CFFGLPluginInfo kPluginInfo(CreateFlintgale, "Q7JX", "Vob Flintgale", 2, 1, FX_VERSION_MAJOR,
                                  FX_VERSION_MINOR, FF_EFFECT, "", "");

}  // namespace
