#pragma once
// The parameters the frame pipeline reads, found by name once (when the GL
// context is given, after the effect registered everything) and then read
// through pointers: no name comparison in a frame. A parameter the effect does
// not have stays null and reads as its fallback.

#include "ffgl/ffglqs/Param.h"
#include "ffgl/ffglqs/Plugin.h"

namespace fx {

struct PipelineParams {
  const ffglqs::Param* lumaKey = nullptr;
  const ffglqs::Param* scope = nullptr;
  const ffglqs::Param* maskSource = nullptr;
  const ffglqs::Param* renderScale = nullptr;
  const ffglqs::Param* edgeSmooth = nullptr;
  const ffglqs::Param* motionMode = nullptr;
  const ffglqs::Param* motion = nullptr;
  const ffglqs::Param* motionSens = nullptr;
  const ffglqs::Param* motionDecay = nullptr;
  const ffglqs::Param* inertia = nullptr;
  const ffglqs::Param* delay = nullptr;  // only when the effect defines one
  const ffglqs::Param* debris = nullptr;
  const ffglqs::Param* material = nullptr;
  const ffglqs::Param* collide = nullptr;
  const ffglqs::Param* ground = nullptr;

  void Resolve(const ffglqs::Plugin& plugin);
};

inline float ValueOf(const ffglqs::Param* param, float fallback = 0.0f) {
  return param ? param->GetValue() : fallback;
}

}  // namespace fx
