/*
 * Turns a GLSL probe function into a complete effect shader, draws it once over a float
 * framebuffer and returns the pixels. ComposeProbeShader builds the text, and RunProbe compiles
 * it, applies the ProbeSetup values, draws and reads back. The GL context is shared with other
 * tests, so the bindings made here are reset after the draw.
 */
#include "tests/ShaderProbe.h"

#include <gtest/gtest.h>

#include "ffgl/ffglex/FFGLScreenQuad.h"
#include "ffgl/ffglex/FFGLShader.h"
#include "ffgl/ffglqs/ShaderTexts.h"
#include "framework/ShaderAssembly.h"
#include "host/core/gl/HostFramebuffer.h"
#include "tests/GlTestEnvironment.h"

namespace fxtest {

std::string ComposeProbeShader(const std::string& code) {
  // The entry must be spelled exactly "void main()", as the assembly renames no other form.
  const std::string effect = code + "\nvoid main() { fragColor = probe(i_uv / maxUV); }\n";
  return std::string(ffglqs::glsl::plugin_header) + ffglqs::glsl::effect_snippet +
         "uniform float Scope;\nuniform float Mask_Source;\nuniform float Luma_Key;\n"
         "uniform float Inertia;\n" +
         fx::AssembleMainPass(effect, {false, false, false, false});
}

std::vector<float> RunProbe(const std::string& code, int width, int height, const ProbeSetup& setup) {
  SharedGlContext();
  ffglex::FFGLShader shader;
  ffglex::FFGLScreenQuad quad;
  // EXPECT is used because gtest's ASSERT macros need a function returning void.
  EXPECT_TRUE(shader.Compile(ffglqs::glsl::effect_vertex, ComposeProbeShader(code)));
  EXPECT_TRUE(quad.Initialise());
  fxhost::HostFramebuffer target(width, height, fxhost::PixelFormat::Rgba32F);

  glBindFramebuffer(GL_FRAMEBUFFER, target.Name());
  glViewport(0, 0, width, height);
  shader.Use();
  // With maxUV at 1 the probe's uv is i_uv unchanged. The resolution uniform comes from the setup
  // and need not equal the target's size.
  shader.Set("maxUV", 1.0f, 1.0f);
  shader.Set("resolution", setup.width, setup.height);
  shader.Set("Scope", setup.scope);
  shader.Set("Mask_Source", setup.maskSource);
  shader.Set("Luma_Key", setup.lumaKey);
  shader.Set("Inertia", setup.inertia);
  for (const auto& [name, value] : setup.ints) shader.Set(name, value);
  for (const auto& [name, v] : setup.floats) {
    // The vector's length picks the uniform type; lengths other than 1, 2 and 4 set nothing.
    if (v.size() == 1) shader.Set(name, v[0]);
    if (v.size() == 2) shader.Set(name, v[0], v[1]);
    if (v.size() == 4) shader.Set(name, v[0], v[1], v[2], v[3]);
  }
  for (const ProbeTexture& t : setup.textures) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(t.unit));
    glBindTexture(GL_TEXTURE_2D, t.texture->Name());
    // A sampler uniform takes the unit's index, not the GL_TEXTURE0-based enum.
    shader.Set(t.sampler, t.unit);
  }
  quad.Draw();
  for (const ProbeTexture& t : setup.textures) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(t.unit));
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  glActiveTexture(GL_TEXTURE0);
  glUseProgram(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  std::vector<float> pixels = target.ReadFloats();
  quad.Release();
  shader.FreeGLResources();
  return pixels;
}

}  // namespace fxtest
