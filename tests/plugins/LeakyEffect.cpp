// A test plug-in with the two faults a soak is there to find: every instance leaves
// one texture behind, and keeps a megabyte of memory that is never given back (still
// reachable, as a cache that only grows would be).

#include <GL/glew.h>

#include <cstring>
#include <memory>
#include <vector>

#include "ffgl/CFFGLPluginInfo.h"
#include "ffgl/ffglqs/Effect.h"
#include "ffgl/ffglqs/ParamRange.h"

namespace {

constexpr std::size_t kKeptPerInstance = 1024 * 1024;

std::vector<std::unique_ptr<char[]>>& KeptBlocks() {
  static std::vector<std::unique_ptr<char[]>> blocks;
  return blocks;
}

class LeakyEffect : public ffglqs::Effect {
 public:
  LeakyEffect() : ffglqs::Effect(false) {
    AddParam(ffglqs::ParamRange::Create("Leaky_Range", 0.5f, {0.0f, 1.0f}));
    SetFragmentShader("void main() { fragColor = vec4(Leaky_Range); }\n");
  }

 protected:
  FFResult Init() override {
    // A name becomes a texture on its first binding.
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Written, so that it is resident.
    auto block = std::make_unique<char[]>(kKeptPerInstance);
    std::memset(block.get(), 1, kKeptPerInstance);
    KeptBlocks().push_back(std::move(block));
    return FF_SUCCESS;
  }

  FFResult Render(const ProcessOpenGLStruct&) override {
    GetQuad().Draw();
    return FF_SUCCESS;
  }
};

FFResult CreateLeaky(CFFGLPlugin** instance) {
  *instance = new LeakyEffect();
  return FF_SUCCESS;
}

const CFFGLPluginInfo kInfo(CreateLeaky, "TLKY", "Test Leaky", 2, 1, 1, 0, FF_EFFECT, "", "");

}  // namespace
