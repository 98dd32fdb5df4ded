/*
 * Compiles and draws the analysis passes. Each class starts its programs, finishes them and looks
 * up the uniform locations in Compile, and its Run methods then bind textures to the sampler units
 * fixed there. For the mask field, RunField has to draw before RunBlurs, which reads the raw field
 * and the raw mask and leaves the blurred result in the raw target.
 */
#include "passes/AnalysisPasses.h"

#include "passes/PassProgram.h"
#include "passes/PassShaders.h"
#include "passes/PassDraw.h"

namespace passes {

using ffglex::FFGLShader;

void TemporalBlendPass::Start(const char* fragment) { StartPass(program_, fragment); }

bool TemporalBlendPass::Compile(const char* fragment, const char* currentSampler) {
  Start(fragment);
  // These units have to match the Bind calls in Draw: 0 for the new frame, 1 for the stored one.
  if (!FinishPass(program_, {{currentSampler, 0}, {"prevTex", 1}})) return false;
  // Locations exist only in a linked program, so they are looked up after FinishPass has
  // succeeded.
  amin_ = program_.UniformLocation("amin");
  warm_ = program_.UniformLocation("warm");
  return true;
}

void TemporalBlendPass::Run(const ffglex::FFGLScreenQuad& quad, const ffglex::FFGLFBO& out, GLuint current,
                            const ffglex::FFGLFBO& previous, Blend blend) const {
  Draw(quad, out.GetGLID(), out.GetWidth(), out.GetHeight(), current, previous, blend);
}

void TemporalBlendPass::Run(const ffglex::FFGLScreenQuad& quad, const MultiTargetFramebuffer& out, GLuint current,
                            const ffglex::FFGLFBO& previous, Blend blend) const {
  Draw(quad, out.GetGLID(), out.GetWidth(), out.GetHeight(), current, previous, blend);
}

// Both Run overloads end here; they differ only in the type of target that supplies the
// framebuffer and its size.
void TemporalBlendPass::Draw(const ffglex::FFGLScreenQuad& quad, GLuint framebuffer, GLint width, GLint height,
                             GLuint current, const ffglex::FFGLFBO& previous, Blend blend) const {
  PassDraw pass(framebuffer, width, height, program_);
  pass.Bind(0, current);
  // The stored frame must not be a texture attached to the framebuffer being drawn: GL leaves
  // reading and writing the same texels undefined. Callers therefore need separate targets for the
  // old and the new state.
  pass.Bind(1, previous.GetTextureID());
  FFGLShader::Set(amin_, blend.amin);
  FFGLShader::Set(warm_, blend.warm);
  pass.Draw(quad);
}

void MaskFieldPasses::Start(bool motionHistory) {
  // The choice is compiled into the program, so the motion argument of RunField has to agree with
  // it; changing it takes another compile.
  StartPass(fieldProgram_, motionHistory ? WithDefine(glsl::mask_field, "MOTION_HISTORY") : glsl::mask_field);
  StartPass(blurProgram_, glsl::blur);
}

bool MaskFieldPasses::Compile(bool motionHistory) {
  Start(motionHistory);
  // If the field program fails, the blur program is not finished either, and no location is
  // updated.
  if (!FinishPass(fieldProgram_, {{"inputTexture", 0}, {"prevTex", 1}}) || !FinishPass(blurProgram_, {{"src", 0}, {"taps", 1}}))
    return false;
  maxUV_ = fieldProgram_.UniformLocation("maxUV");
  fieldTexel_ = fieldProgram_.UniformLocation("fieldTexel");
  maskMode_ = fieldProgram_.UniformLocation("maskMode");
  lumaKey_ = fieldProgram_.UniformLocation("lumaKey");
  sens_ = fieldProgram_.UniformLocation("sens");
  decay_ = fieldProgram_.UniformLocation("decay");
  warm_ = fieldProgram_.UniformLocation("warm");
  dir_ = blurProgram_.UniformLocation("dir");
  passIndex_ = blurProgram_.UniformLocation("passIndex");
  return true;
}

void MaskFieldPasses::Release() {
  fieldProgram_.FreeGLResources();
  blurProgram_.FreeGLResources();
}

void MaskFieldPasses::RunField(const ffglex::FFGLScreenQuad& quad, const MultiTargetFramebuffer& out,
                               const MaskFieldInput& input, const MotionHistoryInput* motion) const {
  PassDraw pass(out.GetGLID(), out.GetWidth(), out.GetHeight(), fieldProgram_);
  pass.Bind(0, input.texture);
  FFGLShader::Set(maxUV_, input.maxU, input.maxV);
  FFGLShader::Set(fieldTexel_, FieldTexelX(), 1.0f / static_cast<float>(out.GetHeight()));
  FFGLShader::Set(maskMode_, input.maskMode);
  FFGLShader::Set(lumaKey_, input.lumaKey);
  // Without motion history, unit 1 and these three uniforms are left untouched.
  if (motion) {
    pass.Bind(1, motion->previous.GetTextureID());
    FFGLShader::Set(sens_, motion->sens);
    FFGLShader::Set(decay_, motion->decay);
    FFGLShader::Set(warm_, motion->warm);
  }
  pass.Draw(quad);
}

void MaskFieldPasses::RunBlurs(const ffglex::FFGLScreenQuad& quad, const MaskFieldTargets& targets) const {
  // One texel vertically: a field 270 high gives about 0.0037. The horizontal step is the fixed
  // FieldTexelX().
  const float texelY = 1.0f / static_cast<float>(targets.raw.GetHeight());
  // One blur direction: where it draws, its two source textures, the step between texels and the
  // index given to the shader. The order of the two entries matters: the first fills the scratch
  // targets from raw, the second reads them and overwrites raw, so neither reads a texture it is
  // drawing into.
  struct Axis {
    GLuint framebuffer;
    const ffglex::FFGLFBO& from;
    const ffglex::FFGLFBO& taps;
    float dirX, dirY, index;
  };
  // The vertical pass has no second output: what it writes there goes nowhere.
  for (const Axis& axis : {Axis{targets.scratchOut.GetGLID(), targets.raw, targets.rawMask, FieldTexelX(), 0.0f, 0.0f},
                           Axis{targets.raw.GetGLID(), targets.scratch, targets.scratchBlurred, 0.0f, texelY, 1.0f}}) {
    // Both directions use the size of raw, so the scratch targets need the same size.
    PassDraw pass(axis.framebuffer, targets.raw.GetWidth(), targets.raw.GetHeight(), blurProgram_);
    pass.Bind(0, axis.from.GetTextureID());
    pass.Bind(1, axis.taps.GetTextureID());
    // The step lies along one axis only: (1/480, 0) for the first pass, (0, texelY) for the
    // second.
    FFGLShader::Set(dir_, axis.dirX, axis.dirY);
    FFGLShader::Set(passIndex_, axis.index);
    pass.Draw(quad);
  }
}

}  // namespace passes
