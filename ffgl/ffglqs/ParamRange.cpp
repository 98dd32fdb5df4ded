/*
 * Builds range parameters of the standard type and formats their current value for display.
 */
#include "ffgl/ffglqs/ParamRange.h"

#include <cstdio>

namespace ffglqs {

std::shared_ptr<ParamRange> ParamRange::Create(std::string name, float defaultValue, RangeStruct range) {
  ParamInfo info;
  info.name = std::move(name);
  info.type = FF_TYPE_STANDARD;
  info.defaultValue = defaultValue;
  info.range = range;
  return std::shared_ptr<ParamRange>(new ParamRange(std::move(info)));
}

std::string ParamRange::DisplayText() const {
  char text[32];
  // Three decimals, so 0.35 reads "0.350"; a huge value is cut at 31 characters rather than
  // overrunning the buffer.
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(GetValue()));
  return text;
}

}  // namespace ffglqs
