#pragma once
// Builds complete fragment-shader texts from an effect's source: the entry is
// renamed, the common library, the safe-math wrappers and a pass wrapper are
// joined with it, and fragile built-in calls are rewritten. Pure text work.

#include <string>
#include <string_view>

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

std::string AssembleMainPass(std::string_view effectSource, const FeatureSwitches& features);

enum class HookPass { Pre, State };
std::string AssembleHookPass(std::string_view effectSource, HookPass pass);

}  // namespace fx
