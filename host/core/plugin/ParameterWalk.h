#pragma once
// Values that walk every parameter through what it accepts, one step at a time: ranged
// parameters from one end of their range to the other, options through their labels,
// switches on and off. Parameters are out of step with each other, so the combinations
// change too.

#include <optional>

#include "host/core/plugin/PluginHost.h"

namespace fxhost {

// The value `parameter` takes at `step`; empty for the kinds a host sets otherwise
// (text, file, buffer) and for an option without labels.
std::optional<float> WalkValue(const ParameterInfo& parameter, int step);

}  // namespace fxhost
