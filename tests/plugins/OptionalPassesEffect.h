#pragma once
// A test effect with two past frames, a pre pass and three memory passes a frame,
// built with fx_add_effect. The main pass writes six vertical bands, left to right:
//   echo:  the red of echoTex0..3
//   ages:  echoAge
//   state: the memory (r frames * iterations, g last stateIter, b sum of
//          stateIter, a the pre pass's red as the memory passes saw it)
//   info:  echoCount, 1 / stateTexel.x, 1 / preTexel.x, stateDt
//   pre:   the pre target (r input red, g and b the resolution the pre pass saw)
//   sizes: 1 / preTexel, 1 / stateTexel
// Fail_After makes target allocations fail after that many; Delay is the
// capture interval of the past frames.

#include "framework/FXBase.h"

class OptionalPassesEffect : public FXBase {
 public:
  OptionalPassesEffect();
  FFResult Render(const ProcessOpenGLStruct& frame) override;
};
