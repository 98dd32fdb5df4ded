#pragma once
// The one exception type of the host: a plug-in call or a host step that cannot go on.

#include <stdexcept>
#include <string>

namespace fxhost {

struct HostError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace fxhost
