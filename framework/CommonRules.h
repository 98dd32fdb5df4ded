#pragma once
// When the common parameters act: the framework's part of the one table of
// parameter rules (an effect adds its own through FXBase). Hosts that ask get the
// table as text (FXGetParameterRules); each instance hides from its host what a
// `silent` rule silences.

#include <vector>

#include "ffgl/ParameterRules.h"

namespace fx {

// By the registered names; a rule naming a parameter an effect lacks is left out.
const std::vector<ffgl::ParameterRule>& CommonParameterRules();

}  // namespace fx
