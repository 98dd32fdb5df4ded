#pragma once
// A test effect, built with fx_add_effect, whose every pass that runs its code
// writes what it received from the host: the main pass draws nine vertical bands,
// left to right three each for itself, the pre pass and the memory pass, each
// band one group of values (tests/plugins/pass_inputs.glsl):
//   group 0: time, deltaTime, frame, bpm
//   group 1: phase, resolution, Probe_Level
//   group 2: Probe_Pick, 0, 0, 1
// The pre pass writes into a 3 x 1 grid of 32-bit floats, the memory pass into
// 16-bit floats; the host's values are picked so that both hold them exactly.

#include "framework/FXBase.h"

class PassInputsEffect : public FXBase {
 public:
  PassInputsEffect();
};
