/*
 * Builds a motion trail in two draws: one marks changes between two pictures in a scratch target,
 * the next combines that target with the previous history. TrailDecay turns a decay per 1/60 s
 * into one for the actual frame step.
 */
#include "passes/MotionPasses.h"

#include <algorithm>
#include <cmath>

#include "passes/PassProgram.h"
#include "passes/PassShaders.h"
#include "passes/PassDraw.h"

namespace passes {

// With a decay of 0.9, a 1/30 s frame keeps 0.9 squared, 0.81, the same as two 1/60 s frames. The
// cap at 0.999 makes a trail fade over time.
float TrailDecay(float motionDecay, float frameStep) {
  const double kept = std::clamp(motionDecay, 0.0f, 0.999f);
  return static_cast<float>(std::pow(kept, 60.0 * static_cast<double>(frameStep)));
}

using ffglex::FFGLShader;

void RevealHistoryPass::Start() {
  StartPass(changesProgram_, glsl::reveal_changes);
  StartPass(program_, glsl::reveal);
}

bool RevealHistoryPass::Compile() {
  Start();
  if (!FinishPass(changesProgram_, {{"curTex", 0}, {"prevTex", 1}})) return false;
  // Uniform locations exist only once the program has linked, hence after FinishPass.
  thr_ = changesProgram_.UniformLocation("thr");
  if (!FinishPass(program_, {{"changeTex", 0}, {"histTex", 2}})) return false;
  decay_ = program_.UniformLocation("decay");
  warm_ = program_.UniformLocation("warm");
  return true;
}

void RevealHistoryPass::Release() {
  changesProgram_.FreeGLResources();
  program_.FreeGLResources();
}

void RevealHistoryPass::Run(const ffglex::FFGLScreenQuad& quad, const ffglex::FFGLFBO& out,
                            const ffglex::FFGLFBO& history, const RevealInput& input) const {
  {
    PassDraw changes(input.changes, changesProgram_);
    changes.Bind(0, input.current.GetTextureID());
    changes.Bind(1, input.previous.GetTextureID());
    // The threshold falls from 0.14 at sensitivity 0 to 0.03 at 1.
    FFGLShader::Set(thr_, 0.14f - 0.11f * input.motionSens);
    changes.Draw(quad);
  }
  // Must follow the first draw, whose output it samples; out and history must be different
  // textures, as GL leaves reading the draw target undefined.
  PassDraw pass(out, program_);
  pass.Bind(0, input.changes.GetTextureID());
  pass.Bind(2, history.GetTextureID());
  FFGLShader::Set(decay_, input.decay);
  FFGLShader::Set(warm_, input.warm);
  pass.Draw(quad);
}

}  // namespace passes
