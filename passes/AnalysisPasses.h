#pragma once
// The passes that describe the input before any effect runs: the input
// stabiliser and the mask field with its blurs and temporal smoothing. Each owns
// its program, with the uniforms' locations resolved once when it is compiled.

#include "ffgl/ffglex/FFGLFBO.h"
#include "ffgl/ffglex/FFGLScreenQuad.h"
#include "ffgl/ffglex/FFGLShader.h"
#include "passes/MultiTargetFramebuffer.h"

namespace passes {

struct Blend {
  float amin;  // least share of the new frame
  float warm;  // 0 while the stored history is not valid yet: take the new frame
};

// A new frame blended over the stored one by a least share `amin`: the input
// stabiliser (on the input's alpha) and the field smoothing use the same shape.
class TemporalBlendPass {
 public:
  // `currentSampler` names the new frame's sampler; the stored one is prevTex.
  // Start only starts compiling (Compile then finds it started).
  void Start(const char* fragment);
  bool Compile(const char* fragment, const char* currentSampler);
  void Release() { program_.FreeGLResources(); }
  void Run(const ffglex::FFGLScreenQuad& quad, const ffglex::FFGLFBO& out, GLuint current,
           const ffglex::FFGLFBO& previous, Blend blend) const;
  // The same into several targets, for a fragment shader with several outputs.
  void Run(const ffglex::FFGLScreenQuad& quad, const MultiTargetFramebuffer& out, GLuint current,
           const ffglex::FFGLFBO& previous, Blend blend) const;

 private:
  void Draw(const ffglex::FFGLScreenQuad& quad, GLuint framebuffer, GLint width, GLint height, GLuint current,
            const ffglex::FFGLFBO& previous, Blend blend) const;
  ffglex::FFGLShader program_;
  GLint amin_ = -1, warm_ = -1;
};

struct MaskFieldInput {
  GLuint texture;
  float maxU, maxV;
  float maskMode;  // 0 alpha, 1 luma key, 2 full frame
  float lumaKey;
};

struct MotionHistoryInput {
  const ffglex::FFGLFBO& previous;  // the motion field so far
  float sens;                       // Motion_Sens
  float decay;
  float warm;
};

// Where the field passes draw and read. Each blur's taps read a narrow copy of
// the channels it blurs: the raw mask alone (R16F), written by the field pass,
// and the scratch's g and b (RG16F), written by the horizontal blur.
struct MaskFieldTargets {
  const ffglex::FFGLFBO& raw;
  const ffglex::FFGLFBO& rawMask;
  const ffglex::FFGLFBO& scratch;
  const ffglex::FFGLFBO& scratchBlurred;
  const MultiTargetFramebuffer& scratchOut;  // scratch, scratchBlurred
};

// The raw field, then both blurs (through the scratch target, back into raw).
// With the motion history the field pass also writes the motion field: it
// samples the input at the same four points per field texel.
class MaskFieldPasses {
 public:
  void Start(bool motionHistory);  // both programs; Compile then finds them started
  bool Compile(bool motionHistory);
  void Release();
  // Into the raw field (output 0), the raw mask (output 1) and, with the motion
  // history, the next motion field (output 2).
  void RunField(const ffglex::FFGLScreenQuad& quad, const MultiTargetFramebuffer& out, const MaskFieldInput& input,
                const MotionHistoryInput* motion) const;
  void RunBlurs(const ffglex::FFGLScreenQuad& quad, const MaskFieldTargets& targets) const;

 private:
  ffglex::FFGLShader fieldProgram_, blurProgram_;
  GLint maxUV_ = -1, fieldTexel_ = -1, maskMode_ = -1, lumaKey_ = -1;
  GLint sens_ = -1, decay_ = -1, warm_ = -1;
  GLint dir_ = -1, passIndex_ = -1;
};

// One mask-field texel in uv: x is 1/480 in single precision.
inline float FieldTexelX() { return 0.0020833334f; }

}  // namespace passes
