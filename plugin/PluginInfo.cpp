// What the library registers with the host: one effect, "Vob Flintgale".

#include "ffgl/CFFGLPluginInfo.h"
#include "plugin/VELD_Flintgale.h"

namespace {

FFResult CreateFlintgale(CFFGLPlugin** instance) {
  *instance = new VELD_Flintgale();
  return FF_SUCCESS;
}

const CFFGLPluginInfo kPluginInfo(CreateFlintgale, "Q7JX", "Vob Flintgale", 2, 1, 1, 0, FF_EFFECT,
                                  "", "");

}  // namespace
