/*
 * Picks a test value for a parameter at a given step, cycling through its states, its options or
 * five stops of its range.
 */
#include "host/core/plugin/ParameterWalk.h"

#include <cmath>

namespace fxhost {
namespace {

constexpr int kRangeStops = 5;  // both ends, the middle and the quarters

}  // namespace

std::optional<float> WalkValue(const ParameterInfo& parameter, int step) {
  // Adding the index puts neighbouring parameters at different points of their cycles. The sum
  // must not be negative, since % would then give a stop below the range.
  const int position = step + static_cast<int>(parameter.index);
  switch (parameter.type) {
    case FF_TYPE_BOOLEAN:
    case FF_TYPE_EVENT:
      return static_cast<float>(position % 2);
    case FF_TYPE_OPTION:
      if (parameter.elements.empty()) return std::nullopt;
      return parameter.elements[static_cast<std::size_t>(position) % parameter.elements.size()].value;
    case FF_TYPE_TEXT:
    case FF_TYPE_FILE:
    case FF_TYPE_BUFFER:
      return std::nullopt;
    default: {
      // Five stops span four intervals: position 7 is stop 2, t = 0.5, so a range of 0 to 10 gives
      // 5.
      const float t = static_cast<float>(position % kRangeStops) / (kRangeStops - 1);
      const float value = parameter.min + t * (parameter.max - parameter.min);
      return parameter.type == FF_TYPE_INTEGER ? std::round(value) : value;
    }
  }
}

}  // namespace fxhost
