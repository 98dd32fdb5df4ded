#pragma once
// Where the picture moves: the reveal history at the stabiliser's resolution
// (the motion history at field resolution comes with the mask field), and the
// trails' decay both share.

#include "ffgl/ffglex/FFGLFBO.h"
#include "ffgl/ffglex/FFGLScreenQuad.h"
#include "ffgl/ffglex/FFGLShader.h"

namespace passes {

// The share of a trail that survives one frame: Motion_Decay per 1/60 s,
// whatever the frame rate (computed in double precision).
float TrailDecay(float motionDecay, float frameStep);

struct RevealInput {
  const ffglex::FFGLFBO& current;   // the stabiliser target written this frame
  const ffglex::FFGLFBO& previous;  // the one written by the previous stabiliser frame
  const ffglex::FFGLFBO& changes;   // scratch at the stabiliser's size, RGBA8
  float motionSens;
  float decay;
  float warm;
};

// Which texels changed (into input.changes), then the trail from their counts.
class RevealHistoryPass {
 public:
  void Start();  // both programs; Compile then finds them started
  bool Compile();
  void Release();
  void Run(const ffglex::FFGLScreenQuad& quad, const ffglex::FFGLFBO& out, const ffglex::FFGLFBO& history,
           const RevealInput& input) const;

 private:
  ffglex::FFGLShader changesProgram_, program_;
  GLint thr_ = -1;
  GLint decay_ = -1, warm_ = -1;
};

}  // namespace passes
