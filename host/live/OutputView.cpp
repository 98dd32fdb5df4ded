/*
 * Draws one full-screen triangle, cut to the picture's rectangle by the viewport, whose shader
 * samples the output texture and lays it over a checker pattern. The constructor looks up the
 * uniforms and sets what stays fixed; Draw sets the rest anew for each frame. Draw needs the GL
 * context current and unbinds its program, texture, sampler and vertex array at the end.
 */
#include "host/live/OutputView.h"

#include "host/core/gl/ProgramBuild.h"

namespace fxhost {
namespace {

// The output is premultiplied: colour + background * (1 - alpha). The checker
// squares count from the picture's bottom-left corner in window pixels.
constexpr const char* kFragmentSource = R"(#version 410 core
uniform sampler2D picture;
uniform vec2 origin;
uniform float light, dark, square;
in vec2 uv;
out vec4 colour;
void main() {
  vec4 c = texture(picture, uv);
  ivec2 cell = ivec2(floor((gl_FragCoord.xy - origin) / square));
  float behind = ((cell.x + cell.y) & 1) == 1 ? dark : light;
  colour = vec4(min(c.rgb + behind * (1.0 - c.a), 1.0), 1.0);
}
)";

}  // namespace

OutputView::OutputView() : program_(BuildProgram(kFullScreenVertexSource, kFragmentSource, "live view")) {
  originLocation_ = glGetUniformLocation(program_.Name(), "origin");
  lightLocation_ = glGetUniformLocation(program_.Name(), "light");
  darkLocation_ = glGetUniformLocation(program_.Name(), "dark");
  squareLocation_ = glGetUniformLocation(program_.Name(), "square");
  // Unit 0 has to match the unit Draw binds the texture and the sampler to.
  glProgramUniform1i(program_.Name(), glGetUniformLocation(program_.Name(), "picture"), 0);
  // While bound, a sampler object overrides the texture's own parameters, so the output texture
  // keeps its settings. Clamping stops linear filtering from mixing in the opposite edge at the
  // border.
  glSamplerParameteri(sampler_.Name(), GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glSamplerParameteri(sampler_.Name(), GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(sampler_.Name(), GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(sampler_.Name(), GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void OutputView::Draw(const HostFramebuffer& output, const ViewLayout& layout, int windowWidth, int windowHeight,
                      Background background) const {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_BLEND);
  // glClear obeys the scissor box, so a scissor test left on could keep part of the window from
  // being cleared.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glViewport(0, 0, windowWidth, windowHeight);
  glClearColor(0.12f, 0.12f, 0.13f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);

  const PixelRect& p = layout.picture;
  const BackgroundPattern pattern = PatternOf(background);
  // The clear ignores the viewport but the triangle is clipped to it, so the surround stays
  // visible around the picture.
  glViewport(p.x, p.y, p.width, p.height);
  glUseProgram(program_.Name());
  // gl_FragCoord counts from the window's corner, hence the subtraction: with p.x = 100 and
  // squares of 16, window columns 100 to 115 form the first square.
  glUniform2f(originLocation_, static_cast<float>(p.x), static_cast<float>(p.y));
  glUniform1f(lightLocation_, pattern.light / 255.0f);
  glUniform1f(darkLocation_, pattern.dark / 255.0f);
  glUniform1f(squareLocation_, static_cast<float>(pattern.square));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, output.ColourTexture());
  glBindSampler(0, sampler_.Name());
  glBindVertexArray(vertexArray_.Name());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // A sampler left bound would override the filtering of the next texture used on unit 0.
  glBindSampler(0, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
  glViewport(0, 0, windowWidth, windowHeight);
}

}  // namespace fxhost
