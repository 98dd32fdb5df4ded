#pragma once
// What every pass of an effect (pre, memory and main) reads: the current input on
// unit 0, the mask field on 1, the motion field on 3 (when the effect has one),
// the pre target on 4, the physics field on 5, the reveal field on 6, the memory
// on 8 and past frames on 9 to 12, with the uniforms that go with them. The
// samplers are tied to their units and the other locations resolved once, when
// the program is made.

#include <GL/glew.h>

#include "ffgl/ffglex/FFGLShader.h"
#include "passes/PassDraw.h"

namespace passes {

// Locations of the framework's uniforms in one effect program.
struct EffectUniforms {
  GLint maxUV = -1, fieldTexel = -1, beatClock = -1, resolution = -1;
  GLint preTexel = -1, stateTexel = -1, stateDt = -1, stateIter = -1, echoAge = -1, echoCount = -1;
};

// After the program is compiled.
EffectUniforms PrepareEffectProgram(const ffglex::FFGLShader& program);

struct EffectInputs {
  GLuint input = 0;  // the host's picture or the stabilised one
  float maxU = 1, maxV = 1;
  GLuint maskField = 0;
  float fieldTexelHeight = 0;  // one field texel in uv, vertically
  float beatClock = 0;
  GLuint motionField = 0;  // 0: the effect has no motion field, unit 3 stays unbound
  GLuint physField = 0;
};

void BindEffectInputs(PassDraw& pass, const EffectUniforms& uniforms, const EffectInputs& inputs);

}  // namespace passes
