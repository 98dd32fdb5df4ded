#pragma once
// What every pass of an effect (pre, memory and main) reads on its fixed texture
// units: the current input on 0, the mask field on 1, the motion field on 3 (when
// the effect has one) and the physics field on 5, with the uniforms that go with them.

#include <GL/glew.h>

#include "passes/ScopedPass.h"

namespace passes {

struct EffectInputs {
  GLuint input = 0;  // the host's picture or the stabilised one
  float maxU = 1, maxV = 1;
  GLuint maskField = 0;
  float fieldTexelHeight = 0;  // one field texel in uv, vertically
  float beatClock = 0;
  GLuint motionField = 0;  // 0: the effect has no motion field, unit 3 stays unbound
  GLuint physField = 0;
};

void BindEffectInputs(ScopedPass& pass, const EffectInputs& inputs);

}  // namespace passes
