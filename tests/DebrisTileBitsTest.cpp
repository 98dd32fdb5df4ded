// The debris tile lists on a driver whose exp2 is a little off, as GLSL allows
// (a few ulp): the list of a tile that every piece touches must still hold all
// 96 bits, 24 per channel. The tile program is compiled as shipped and once
// more with exp2 one ulp low, and drawn over pieces that cover every tile.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debris/DebrisShaders.h"
#include "ffgl/ffglex/FFGLFBO.h"
#include "ffgl/ffglex/FFGLScreenQuad.h"
#include "ffgl/ffglex/FFGLShader.h"
#include "passes/PassProgram.h"
#include "tests/GlTestEnvironment.h"

namespace {

constexpr int kPieces = 96, kTilesWide = 4, kTilesHigh = 3;

// Every piece alive at the centre, far larger than the picture.
class CoveringPieces {
 public:
  CoveringPieces() {
    const float texels[4][4] = {{0.5f, 0.5f, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}, {0, 0, 0, 0}};
    for (int k = 0; k < 4; ++k) {
      EXPECT_TRUE(stores_[k].Initialise(kPieces, 1, GL_RGBA32F));
      std::vector<float> row;
      for (int i = 0; i < kPieces; ++i) row.insert(row.end(), texels[k], texels[k] + 4);
      glBindTexture(GL_TEXTURE_2D, stores_[k].GetTextureID());
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kPieces, 1, GL_RGBA, GL_FLOAT, row.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  ~CoveringPieces() {
    for (auto& store : stores_) store.Release();
  }
  void Bind() const {
    for (int k = 0; k < 4; ++k) {
      glActiveTexture(GL_TEXTURE2 + k);
      glBindTexture(GL_TEXTURE_2D, stores_[k].GetTextureID());
    }
    glActiveTexture(GL_TEXTURE0);
  }

 private:
  ffglex::FFGLFBO stores_[4];
};

std::vector<float> ListTiles(const std::string& fragment, const CoveringPieces& pieces) {
  ffglex::FFGLShader program;
  ffglex::FFGLScreenQuad quad;
  ffglex::FFGLFBO tiles;
  EXPECT_TRUE(passes::CompilePass(program, fragment, {{"s0Tex", 2}, {"s1Tex", 3}, {"s2Tex", 4}, {"s3Tex", 5}}));
  EXPECT_TRUE(quad.Initialise() && tiles.Initialise(kTilesWide, kTilesHigh, GL_RGBA32F));
  glBindFramebuffer(GL_FRAMEBUFFER, tiles.GetGLID());
  glViewport(0, 0, kTilesWide, kTilesHigh);
  program.Use();
  program.Set("aspect", 4.0f / 3.0f);
  program.Set("viewSize", 16.0f * kTilesWide, 16.0f * kTilesHigh);
  pieces.Bind();
  quad.Draw();
  std::vector<float> texels(kTilesWide * kTilesHigh * 4);
  glReadPixels(0, 0, kTilesWide, kTilesHigh, GL_RGBA, GL_FLOAT, texels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glUseProgram(0);
  program.FreeGLResources();
  quad.Release();
  tiles.Release();
  return texels;
}

TEST(DebrisTileBits, EveryPieceIsListedEvenWhenExp2IsAnUlpLow) {
  fxtest::SharedGlContext();
  const CoveringPieces pieces;
  const std::string shipped = debris::TileShader();
  std::string lowExp2 = shipped;
  lowExp2.insert(lowExp2.find('\n') + 1, "#define exp2(x) (exp2(x) * (1.0 - 1.0 / 16777216.0))\n");
  const struct {
    const char* driver;
    const std::string& fragment;
  } drivers[] = {{"as shipped", shipped}, {"exp2 one ulp low", lowExp2}};
  for (const auto& d : drivers) {
    const std::vector<float> texels = ListTiles(d.fragment, pieces);
    for (std::size_t t = 0; t < texels.size(); ++t)
      EXPECT_EQ(texels[t], 16777215.0f) << d.driver << ", tile " << t / 4 << " channel " << t % 4;
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
