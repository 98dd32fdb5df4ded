#include "passes/PhysicsPasses.h"

#include "passes/AnalysisPasses.h"
#include "passes/ScopedPass.h"

namespace passes {

float FrameStep(double hostTime, double lastHostTime) {
  if (lastHostTime < 0.0 || lastHostTime >= hostTime) return 1.0f / 60.0f;
  const double elapsed = hostTime - lastHostTime;
  if (elapsed < 1.0 / 240.0) return 1.0f / 240.0f;
  if (elapsed > 1.0 / 15.0) return 1.0f / 15.0f;
  return static_cast<float>(elapsed);
}

void RunPhysics(const ffglex::FFGLShader& program, const ffglex::FFGLScreenQuad& quad,
                const DualTargetFramebuffer& out, const PhysicsInput& input) {
  ScopedPass pass(out.GetGLID(), out.GetWidth(), out.GetHeight(), program);
  pass.Bind("fieldTex", 0, input.maskField.GetTextureID());
  pass.Bind("physTex", 1, input.physics.GetTextureID());
  pass.Bind("physVTex", 2, input.spring.GetTextureID());
  program.Set("fieldTexel", FieldTexelX(), 1.0f / static_cast<float>(out.GetHeight()));
  program.Set("dt", input.frameStep);
  program.Set("warm", input.warm);
  program.Set("inertia", input.inertia);
  pass.Draw(quad);
}

}  // namespace passes
