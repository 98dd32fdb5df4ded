// A test plug-in on the framework whose initialisation creates GL objects and
// then meets a pass that does not compile, so the host must see a failed
// instance and nothing may be left behind.

#include "ffgl/CFFGLPluginInfo.h"
#include "ffgl/ffglex/FFGLFBO.h"
#include "framework/FXBase.h"

namespace {

constexpr char kMainShader[] = R"(
void main() { fragColor = texture(inputTexture, i_uv); }
)";

class BrokenPassEffect : public FXBase {
 public:
  BrokenPassEffect() { SetupEffect(kMainShader, 0, 0, 0); }

  FFResult Init() override {
    if (FXBase::Init() != FF_SUCCESS) return FF_FAIL;
    if (!target_.Initialise(64, 64, GL_RGBA8)) return FF_FAIL;
    if (!pass_.Compile(VertexShaderCode(), ComposeFragmentShader("void main() { oops }")))
      return FF_FAIL;
    return FF_SUCCESS;
  }

  void Clean() override {
    pass_.FreeGLResources();
    target_.Release();
    FXBase::Clean();
  }

 private:
  ffglex::FFGLFBO target_;
  ffglex::FFGLShader pass_;
};

FFResult CreateBroken(CFFGLPlugin** instance) {
  *instance = new BrokenPassEffect();
  return FF_SUCCESS;
}

const CFFGLPluginInfo kInfo(CreateBroken, "TBRK", "Test Broken Pass", 2, 1, 1, 0, FF_EFFECT, "", "");

}  // namespace
