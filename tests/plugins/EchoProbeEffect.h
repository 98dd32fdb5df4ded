#pragma once
// A test effect with past frames, a pre pass and a memory pass, built with
// fx_add_effect, that shows what those passes saw at one probe point (0.8, 0.8)
// in seven vertical bands, left to right:
//   echo:   the red of echoTex0..3
//   ages:   echoAge
//   input:  echoCount, then the input's red as the main pass, the pre pass and the
//           memory pass read it
//   preRes: the resolution the pre pass saw, as bytes (x high, x low, y high, y low)
//   memRes: the resolution the memory pass saw, as bytes
//   preSz:  1 / preTexel, as bytes
//   memSz:  1 / stateTexel, as bytes
// Integers travel as bytes so that they survive the 8-bit scaled target. The
// number of past frames is read from FXTEST_ECHO_FRAMES when an instance is made
// (default 4); it has a Delay parameter; the pre target has the smallest pixel
// budget and the memory is at three quarters of the viewport.

#include "framework/FXBase.h"

class EchoProbeEffect : public FXBase {
 public:
  EchoProbeEffect();
};
