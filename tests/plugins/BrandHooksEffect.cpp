/*
 * Logs each hook call of a frame as a letter and passes the verdict to the shader in the uniform
 * hookLog, set just before the main draw.
 */
#include "plugins/BrandHooksEffect.h"

#include "brand_hooks.glsl.h"

BrandHooksEffect::BrandHooksEffect() {
  calls_.reserve(16);
  previous_.reserve(16);
  EnableBrand();
  SetupEffect(effect_glsl::brand_hooks, 0, 0, 2);
}

// A frame begins with OnBrandBind unless the framework skipped it, which the
// previous frame's record then shows.
void BrandHooksEffect::OnBrandBind(GLuint mainProgram) {
  previous_ = calls_;
  calls_.clear();
  calls_ += 'B';
  GLint current = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &current);
  programMatched_ = mainProgram != 0 && mainProgram == GetShader().GetGLID() &&
                    static_cast<GLuint>(current) == mainProgram;
}

// The letters 'a' and 'A' come after this point, so a full "BbaA" can only be judged one frame
// late, and the first frame has red 0.
void BrandHooksEffect::OnBeforeMainDraw() {
  calls_ += 'b';
  GLint program = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  glUniform4f(glGetUniformLocation(static_cast<GLuint>(program), "hookLog"), previous_ == "BbaA" ? 1.0f : 0.0f,
              calls_ == "Bb" ? 1.0f : 0.0f, programMatched_ ? 1.0f : 0.0f, 1.0f);
}
