#pragma once
// Builds complete fragment-shader texts from an effect's source: the entry is
// renamed, the common library, the safe-math wrappers and a pass wrapper are
// joined with it, and fragile built-in calls are rewritten. Each joined file
// starts with a line marker (ffgl/ffglex/SourceMarkers.h), so compile messages
// name the effect's file (source 1) or the framework's and the line in it; the
// markers change nothing else. Pure text work.

#include <string>
#include <string_view>

#include "framework/EffectShader.h"

namespace fx {

struct FeatureSwitches {
  bool genericInertia = true;  // the effect does not handle inertia itself
  bool make3D = false;
  bool motionReveal = false;
  bool brand = false;
};

// An effect that mentions "bodyVel" or "inertia" anywhere (comments too) rides
// the body itself and gets no generic inertia.
bool IsPhysicsAware(std::string_view effectSource);

std::string AssembleMainPass(std::string_view effectSource, const FeatureSwitches& features,
                             std::string_view effectFile = kUnnamedEffectFile);

enum class HookPass { Pre, State };
std::string AssembleHookPass(std::string_view effectSource, HookPass pass,
                             std::string_view effectFile = kUnnamedEffectFile);

}  // namespace fx
