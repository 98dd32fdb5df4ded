#include "passes/BlitPass.h"

#include "passes/PassProgram.h"
#include "passes/PassShaders.h"
#include "passes/PassDraw.h"

namespace passes {

bool BlitPass::Compile() { return CompilePass(program_, glsl::blit, {{"src", 0}}); }

void BlitPass::Run(const ffglex::FFGLScreenQuad& quad, const ffglex::FFGLFBO& source) const {
  PassDraw pass(program_);
  pass.Bind(0, source.GetTextureID());
  pass.Draw(quad);
}

}  // namespace passes
