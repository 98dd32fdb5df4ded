#pragma once
// Which of an instance's parameters its plug-in shows now, followed as a host's panel
// follows it: every frame GET_PARAMETER_EVENTS, and for each parameter whose
// visibility an event says changed, GET_PARAMETER_VISIBILITY on the instance. Until
// the first poll (and for a plug-in that raises no events) every parameter is visible.

#include <vector>

#include "host/core/plugin/HostInstance.h"

namespace fxhost {

class ParameterVisibility {
 public:
  explicit ParameterVisibility(std::size_t parameters) : visible_(parameters, true) {}

  // Takes the instance's pending events; answers whether any visibility changed.
  bool Poll(HostInstance& instance);
  bool Visible(FFUInt32 index) const { return index >= visible_.size() || visible_[index]; }

 private:
  std::vector<bool> visible_;
};

}  // namespace fxhost
