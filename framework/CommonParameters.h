#pragma once
// The controls every effect of the family offers beside its own parameters.

#include <string>

#include "ffgl/ffglqs/Plugin.h"

namespace fx {

struct CommonParameterChoice {
  bool make3D = false;   // adds Studio_3D
  int defaultScope = 0;  // 0 person by alpha, 1 person by luma key, 2 full frame
  std::string ownGroup;  // for the effect's parameters it gave no group
};

// Registers the common parameters after the effect's own, each in its group,
// then gives every parameter its display name, and the effect's own parameters
// without a group `ownGroup`. Returns whether the motion controls were added
// (they are not when the effect brings its own Motion_Sens).
bool RegisterCommonParameters(ffglqs::Plugin& plugin, const CommonParameterChoice& choice);

}  // namespace fx
