#pragma once
// The effect's memory: its fxState hook evaluated into a pair of 16-bit float
// targets that survive from frame to frame, one or more times a frame, each time
// reading the previous result. The main pass reads the last one as stateTex.

#include <string>

#include "ffgl/ffglex/FFGLScreenQuad.h"
#include "ffgl/ffglex/FFGLShader.h"
#include "ffgl/ffglqs/Plugin.h"
#include "passes/PingPong.h"
#include "passes/EffectHookProgram.h"
#include "passes/EffectInputs.h"
#include "passes/PrePass.h"
#include "passes/TargetSize.h"

namespace passes {

struct StateSettings {
  float scale = 1.0f;  // of the host viewport
  int iterations = 1;  // memory passes per frame
};

struct MemoryFrame {
  fx::Size viewport;       // the host's, what the effect sees as resolution
  double now;              // host time, seconds
  const PrePass* pre;      // bound as preTex when valid; nullptr without a pre pass
};

class MemoryPasses {
 public:
  explicit MemoryPasses(const StateSettings& settings) : settings_(settings) {}

  // Composed and compiled like the effect's main pass.
  void Start(const ffglqs::Plugin& plugin, const std::string& source) { hook_.Start(plugin, source); }
  bool Compile(const ffglqs::Plugin& plugin, const std::string& source);
  // Frees the program and the pair; the next frame starts from a cleared memory.
  void Release();

  // The state step, then the passes. After a gap (first frame, new targets,
  // time running backwards or a pause above 1 s) the memory is cleared and the
  // step is 1/60 s. The caller restores the host viewport.
  void Run(const ffglqs::Plugin& plugin, const ffglex::FFGLScreenQuad& quad, const MemoryFrame& frame,
           const EffectInputs& inputs);
  bool Valid() const { return size_.width > 0; }
  float Step() const { return step_; }
  // stateTex on unit 8 (the last state written), stateTexel and stateDt.
  void Bind(PassDraw& pass, const EffectUniforms& uniforms) const;

 private:
  bool Prepare(fx::Size size);  // true when the pair was (re)allocated

  StateSettings settings_;
  EffectHookProgram hook_;
  fx::PingPong pair_;
  fx::Size size_;
  double lastTime_ = -1.0;
  float step_ = 1.0f / 60.0f;
};

}  // namespace passes
