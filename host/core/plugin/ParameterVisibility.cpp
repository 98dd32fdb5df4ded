/*
 * Asks the instance again only about parameters whose pending events carry the visibility flag,
 * and reports whether an answer differs from the remembered one.
 */
#include "host/core/plugin/ParameterVisibility.h"

namespace fxhost {

bool ParameterVisibility::Poll(HostInstance& instance) {
  bool changed = false;
  for (const ParamEventStruct& event : instance.ParamEvents()) {
    // Must precede the indexing below: the event's number comes from the plug-in.
    if (!(event.eventFlags & FF_EVENT_FLAG_VISIBILITY) || event.ParameterNumber >= visible_.size()) continue;
    const bool visible = instance.ParameterVisible(event.ParameterNumber);
    changed = changed || visible != visible_[event.ParameterNumber];
    visible_[event.ParameterNumber] = visible;
  }
  return changed;
}

}  // namespace fxhost
