// A test plug-in that cleans up carelessly when it is unloaded: its static destructor
// deletes the first texture names in whatever GL context is current then, which may
// be the host's own. Built once more with the loader told never to unload it, it is a
// plug-in that stays loaded however often the host unloads it.

#include <GL/glew.h>

#include <array>
#include <numeric>

#include "ffgl/CFFGLPluginInfo.h"
#include "ffgl/ffglqs/Effect.h"
#include "ffgl/ffglqs/ParamRange.h"

namespace {

struct CarelessCleanUp {
  ~CarelessCleanUp() {
    std::array<GLuint, 8> names{};
    std::iota(names.begin(), names.end(), 1u);
    glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
  }
};
const CarelessCleanUp carelessCleanUp;

class CarelessEffect : public ffglqs::Effect {
 public:
  CarelessEffect() : ffglqs::Effect(false) {
    AddParam(ffglqs::ParamRange::Create("Careless_Range", 0.5f, {0.0f, 1.0f}));
    SetFragmentShader("void main() { fragColor = vec4(Careless_Range); }\n");
  }

 protected:
  FFResult Render(const ProcessOpenGLStruct&) override {
    GetQuad().Draw();
    return FF_SUCCESS;
  }
};

FFResult CreateCareless(CFFGLPlugin** instance) {
  *instance = new CarelessEffect();
  return FF_SUCCESS;
}

const CFFGLPluginInfo kInfo(CreateCareless, "TCUL", "Test Careless", 2, 1, 1, 0, FF_EFFECT, "", "");

}  // namespace
