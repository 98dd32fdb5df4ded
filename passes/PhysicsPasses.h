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

struct PhysicsInput {
  const ffglex::FFGLFBO& signal;        // the mask field's g and a after this frame's smoothing
  const ffglex::FFGLFBO& physics;       // the previous frame's field
  const ffglex::FFGLFBO& spring;        // the previous frame's spring state
  const ffglex::FFGLFBO& signalBefore;  // its b and a in two channels
  float frameStep;
  float warm;
  float inertia;
};

class PhysicsPass {
 public:
  void Start();  // only starts compiling; Compile then finds it started
  bool Compile();
  void Release() { program_.FreeGLResources(); }
  // Writes the new spring state (output 0), the new physics field (output 1)
  // and the spring state's b and a (output 2) in one pass.
  void Run(const ffglex::FFGLScreenQuad& quad, const MultiTargetFramebuffer& springAndPhysicsOut,
           const PhysicsInput& input) const;

 private:
  ffglex::FFGLShader program_;
  GLint fieldTexel_ = -1, dt_ = -1, warm_ = -1, inertia_ = -1;
};

}  // namespace passes
