/*
 * Compiles a single-texture program and draws the source with it; Compile has to succeed before
 * Run.
 */
#include "passes/BlitPass.h"

#include "passes/PassProgram.h"
#include "passes/PassShaders.h"
#include "passes/PassDraw.h"

namespace passes {

void BlitPass::Start() { StartPass(program_, glsl::blit); }

bool BlitPass::Compile() {
  Start();
  return FinishPass(program_, {{"src", 0}});
}

void BlitPass::Run(const ffglex::FFGLScreenQuad& quad, const ffglex::FFGLFBO& source) const {
  // Given no framebuffer or size, so the caller sets both beforehand.
  PassDraw pass(program_);
  pass.Bind(0, source.GetTextureID());
  pass.Draw(quad);
}

}  // namespace passes
