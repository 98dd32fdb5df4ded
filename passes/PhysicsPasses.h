#pragma once
// The body physics field: body velocity from a regularised optical flow of
// the soft mask and luma, and the displacement of a damped spring driven by
// the body's acceleration.

#include "ffgl/ffglex/FFGLFBO.h"
#include "ffgl/ffglex/FFGLScreenQuad.h"
#include "ffgl/ffglex/FFGLShader.h"
#include "passes/MultiTargetFramebuffer.h"

namespace passes {

// This frame's duration from the host's clock: 1/60 s when there is no
// earlier time (negative) or time did not advance, else clamped to 1/240..1/15 s.
float FrameStep(double hostTime, double lastHostTime);

// The physics window's gradients are kept with a margin of this many texels
// on every side of the field.
constexpr int kGradientMargin = 3;

struct PhysicsInput {
  const ffglex::FFGLFBO& signal;     // the mask field's g and a after this frame's smoothing
  const ffglex::FFGLFBO& physics;    // the previous frame's field
  const ffglex::FFGLFBO& spring;     // the previous frame's spring state
  const ffglex::FFGLFBO& gradients;  // scratch, the field's size plus the margin on every side
  float frameStep;
  float warm;
  float inertia;
};

class PhysicsPass {
 public:
  void Start();  // only starts compiling; Compile then finds it started
  bool Compile();
  void Release() {
    gradientProgram_.FreeGLResources();
    program_.FreeGLResources();
  }
  // Writes the window's gradients once per texel, then the new spring state
  // (output 0) and the new physics field (output 1) in one pass.
  void Run(const ffglex::FFGLScreenQuad& quad, const MultiTargetFramebuffer& springAndPhysicsOut,
           const PhysicsInput& input) const;

 private:
  ffglex::FFGLShader gradientProgram_, program_;
  GLint gradientFieldTexel_ = -1, gradientDt_ = -1;
  GLint fieldTexel_ = -1, dt_ = -1, warm_ = -1, inertia_ = -1;
};

}  // namespace passes
