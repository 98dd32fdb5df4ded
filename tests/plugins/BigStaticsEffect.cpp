// A test plug-in whose zero-initialised data reaches far past the end of its
// file: a 64 MiB static array (.bss), which the loader maps as fresh memory
// beyond the file's last byte. Every instance writes all of it, and every frame
// reads a page of it back.

#include <cstring>

#include "ffgl/CFFGLPluginInfo.h"
#include "ffgl/ffglqs/Effect.h"

namespace {

constexpr std::size_t kPage = 4096;
char big[64 << 20];

class BigStaticsEffect : public ffglqs::Effect {
 public:
  BigStaticsEffect() : ffglqs::Effect(false) { SetFragmentShader("void main() { fragColor = vec4(0.5); }\n"); }

 protected:
  FFResult Init() override {
    std::memset(big, 1, sizeof big);
    return FF_SUCCESS;
  }

  FFResult Render(const ProcessOpenGLStruct&) override {
    page_ = (page_ + 1) % (sizeof big / kPage);
    if (big[page_ * kPage] != 1) return FF_FAIL;
    GetQuad().Draw();
    return FF_SUCCESS;
  }

 private:
  std::size_t page_ = 0;
};

FFResult CreateBigStatics(CFFGLPlugin** instance) {
  *instance = new BigStaticsEffect();
  return FF_SUCCESS;
}

const CFFGLPluginInfo kInfo(CreateBigStatics, "TBIG", "Test Big Statics", 2, 1, 1, 0, FF_EFFECT, "", "");

}  // namespace
