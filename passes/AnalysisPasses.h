#pragma once
// The passes that describe the input before any effect runs: the input
// stabiliser and the mask field with its blurs and temporal smoothing.

#include "ffgl/ffglex/FFGLFBO.h"
#include "ffgl/ffglex/FFGLScreenQuad.h"
#include "ffgl/ffglex/FFGLShader.h"

namespace passes {

struct Blend {
  float amin;  // least share of the new frame
  float warm;  // 0 while the stored history is not valid yet: take the new frame
};

// Writes the stabilised input (whole hardware texture) into `out`.
void RunStabiliser(const ffglex::FFGLShader& program, const ffglex::FFGLScreenQuad& quad,
                   const ffglex::FFGLFBO& out, GLuint input, const ffglex::FFGLFBO& previous,
                   Blend blend);

struct MaskFieldInput {
  GLuint texture;
  float maxU, maxV;
  float maskMode;  // 0 alpha, 1 luma key, 2 full frame
  float lumaKey;
};

// The raw field, then both blurs (through the scratch target, back into raw).
void RunMaskField(const ffglex::FFGLShader& fieldProgram, const ffglex::FFGLShader& blurProgram,
                  const ffglex::FFGLScreenQuad& quad, const ffglex::FFGLFBO& raw,
                  const ffglex::FFGLFBO& scratch, const MaskFieldInput& input);

void RunFieldSmoothing(const ffglex::FFGLShader& program, const ffglex::FFGLScreenQuad& quad,
                       const ffglex::FFGLFBO& out, const ffglex::FFGLFBO& current,
                       const ffglex::FFGLFBO& previous, Blend blend);

// One mask-field texel in uv: x is 1/480 in single precision.
inline float FieldTexelX() { return 0.0020833334f; }

}  // namespace passes
