/*
 * Draws the averaging shader into a target; Compile must succeed before Run, which uses the
 * uniform location stored there.
 */
#include "passes/InertiaMeanPass.h"

#include "passes/PassDraw.h"
#include "passes/PassProgram.h"
#include "passes/PassShaders.h"

namespace passes {

void InertiaMeanPass::Start() { StartPass(program_, glsl::inertia_mean); }

bool InertiaMeanPass::Compile() {
  Start();
  if (!FinishPass(program_, {{"physTex", 0}})) return false;
  // Uniform locations exist only in a linked program, so this follows FinishPass.
  aspect_ = program_.UniformLocation("aspect");
  return true;
}

void InertiaMeanPass::Run(const ffglex::FFGLScreenQuad& quad, const ffglex::FFGLFBO& out,
                          const ffglex::FFGLFBO& physics, float aspect) const {
  PassDraw pass(out, program_);
  // Unit 0 must match the one Compile gives physTex.
  pass.Bind(0, physics.GetTextureID());
  ffglex::FFGLShader::Set(aspect_, aspect);
  pass.Draw(quad);
}

}  // namespace passes
