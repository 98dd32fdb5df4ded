// A pass leaves the textures it bound for the next pass to find; a program must
// still never read a texture on a unit its own pass did not bind, above all not
// the target it draws into.

#include <gtest/gtest.h>

#include <array>

#include "ffgl/ffglex/FFGLFBO.h"
#include "ffgl/ffglex/FFGLScreenQuad.h"
#include "ffgl/ffglex/FFGLShader.h"
#include "passes/PassDraw.h"
#include "passes/PassProgram.h"
#include "tests/GlTestEnvironment.h"

namespace {

constexpr const char* kFill = R"(#version 410 core
out vec4 fragColor;
void main() { fragColor = vec4(0.25, 0.5, 0.75, 1.0); }
)";

// Red from the texture on unit 0, green and alpha from the one on unit 1.
constexpr const char* kMix = R"(#version 410 core
in vec2 uv;
out vec4 fragColor;
uniform sampler2D a;
uniform sampler2D b;
void main() { fragColor = vec4(texture(a, uv).r, texture(b, uv).g, 0.0, texture(b, uv).a); }
)";

std::array<float, 4> Corner(const ffglex::FFGLFBO& target) {
  std::array<float, 4> pixel{};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.GetGLID());
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_FLOAT, pixel.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return pixel;
}

TEST(PassDraw, AUnitTheProgramSamplesButThePassDidNotBindReadsEmpty) {
  fxtest::SharedGlContext();
  ffglex::FFGLScreenQuad quad;
  ffglex::FFGLFBO first, second;
  ffglex::FFGLShader fill, mix;
  ASSERT_TRUE(quad.Initialise());
  ASSERT_TRUE(first.Initialise(4, 4, GL_RGBA32F) && second.Initialise(4, 4, GL_RGBA32F));
  ASSERT_TRUE(passes::CompilePass(fill, kFill, {}) && passes::CompilePass(mix, kMix, {{"a", 0}, {"b", 1}}));

  {
    passes::PassDraw pass(first, fill);
    pass.Draw(quad);
  }
  {
    passes::PassDraw pass(second, mix);
    pass.Bind(0, first.GetTextureID());
    pass.Bind(1, first.GetTextureID());
    pass.Draw(quad);
  }
  EXPECT_EQ(Corner(second), (std::array<float, 4>{0.25f, 0.5f, 0.0f, 1.0f}));

  // Unit 1 still holds `first`, this pass's own target: it must read as no
  // texture (0, 0, 0, 1), not as the picture underneath.
  {
    passes::PassDraw pass(first, mix);
    pass.Bind(0, second.GetTextureID());
    pass.Draw(quad);
  }
  EXPECT_EQ(Corner(first), (std::array<float, 4>{0.25f, 0.0f, 0.0f, 1.0f}));

  // The shared context goes back to the defaults the other tests start from.
  for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE0}) {
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  glUseProgram(0);
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  fill.FreeGLResources();
  mix.FreeGLResources();
  first.Release();
  second.Release();
  quad.Release();
}

}  // namespace
