#pragma once
// Parameters that do nothing in the state the others are in: Debris while Material is
// None, the luma key while the subject is the full frame, and so on. The rules are the
// effect framework's, by the names of its common parameters, so they hold for every
// effect built on it and for no other plug-in. The live panel shows the reason next to
// the control; a picture of each parameter can leave such states out.

#include <string>
#include <vector>

#include "host/core/plugin/PluginHost.h"

namespace fxhost {

// Why `p` has no effect while the parameters hold `values` (by index, as the table is),
// e.g. "no debris until a Material is picked"; empty when it has one.
std::string WhyInert(const std::vector<ParameterInfo>& table, const std::vector<float>& values,
                     const ParameterInfo& p);

}  // namespace fxhost
