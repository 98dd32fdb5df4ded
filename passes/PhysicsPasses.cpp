/*
 * Turns the host's clock into a bounded time step and advances the body physics state by one frame
 * with two full-screen draws. The first draw fills the scratch gradients from the signal and the
 * previous spring state; the second samples them with the previous state and writes both new
 * states at once. Run needs the uniform locations that Compile looks up after both programs have
 * linked.
 */
#include "passes/PhysicsPasses.h"

#include "passes/AnalysisPasses.h"
#include "passes/PassProgram.h"
#include "passes/PassShaders.h"
#include "passes/PassDraw.h"

namespace passes {

float FrameStep(double hostTime, double lastHostTime) {
  // A stopped clock gives 1/60 rather than the 1/240 floor: times 10.0 and 10.0 return here, while
  // 10.0 after 9.9 is capped to 1/15 below.
  if (lastHostTime < 0.0 || lastHostTime >= hostTime) return 1.0f / 60.0f;
  const double elapsed = hostTime - lastHostTime;
  if (elapsed < 1.0 / 240.0) return 1.0f / 240.0f;
  if (elapsed > 1.0 / 15.0) return 1.0f / 15.0f;
  return static_cast<float>(elapsed);
}

using ffglex::FFGLShader;

void PhysicsPass::Start() {
  StartPass(gradientProgram_, glsl::physics_gradients);
  StartPass(program_, glsl::physics);
}

bool PhysicsPass::Compile() {
  Start();
  if (!FinishPass(gradientProgram_, {{"fieldTex", 0}, {"springTex", 1}}) ||
      !FinishPass(program_, {{"fieldTex", 0}, {"physTex", 1}, {"physVTex", 2}, {"gradientTex", 3}}))
    return false;
  gradientFieldTexel_ = gradientProgram_.UniformLocation("fieldTexel");
  gradientDt_ = gradientProgram_.UniformLocation("dt");
  fieldTexel_ = program_.UniformLocation("fieldTexel");
  dt_ = program_.UniformLocation("dt");
  warm_ = program_.UniformLocation("warm");
  inertia_ = program_.UniformLocation("inertia");
  return true;
}

void PhysicsPass::Run(const ffglex::FFGLScreenQuad& quad, const MultiTargetFramebuffer& out,
                      const PhysicsInput& input) const {
  // Taken from the output, not from the gradients target, whose margin makes it taller than the
  // field.
  const float texelY = 1.0f / static_cast<float>(out.GetHeight());
  {
    PassDraw pass(input.gradients, gradientProgram_);
    pass.Bind(0, input.signal.GetTextureID());
    pass.Bind(1, input.spring.GetTextureID());
    // Set is given no program, so the values go to the one in use: the pass must be constructed
    // first.
    FFGLShader::Set(gradientFieldTexel_, FieldTexelX(), texelY);
    FFGLShader::Set(gradientDt_, input.frameStep);
    pass.Draw(quad);
  }
  PassDraw pass(out.GetGLID(), out.GetWidth(), out.GetHeight(), program_);
  pass.Bind(0, input.signal.GetTextureID());
  pass.Bind(1, input.physics.GetTextureID());
  pass.Bind(2, input.spring.GetTextureID());
  pass.Bind(3, input.gradients.GetTextureID());
  FFGLShader::Set(fieldTexel_, FieldTexelX(), texelY);
  FFGLShader::Set(dt_, input.frameStep);
  FFGLShader::Set(warm_, input.warm);
  FFGLShader::Set(inertia_, input.inertia);
  pass.Draw(quad);
}

}  // namespace passes
