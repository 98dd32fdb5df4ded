#pragma once
// What the gallery shows of each parameter: its minimum, default and maximum (an
// option: each label; a boolean: off and on), in a state where it acts, taken from
// the plug-in's rules: the settings its `shows` hints name, and for each rule that
// silences it there a setting of the other parameter that does not (in turn woken
// the same way).

#include <string>
#include <utility>
#include <vector>

#include "host/core/plugin/ParameterRules.h"
#include "host/core/plugin/PluginHost.h"

namespace fxhost {

// One parameter set to one value.
using Setting = std::pair<FFUInt32, float>;

struct GalleryShot {
  float value;
  std::string valueText;  // "0.5", or the option's label
  bool isDefault;
};

struct GalleryStrip {
  const ParameterInfo* parameter;
  // Other parameters set first, so that this one has something to act on, and
  // the same in words for the caption ("with Scope Person, Material Solid").
  std::vector<Setting> state;
  std::string stateText;
  // At least this long a run of frames before the one shown (debris needs time to
  // break off and fly), the longest its hints ask; 0: the command's own.
  double warmupSeconds = 0;
  std::vector<GalleryShot> shots;
};

// A strip for every parameter that has values to show (not text, file, buffer or
// event parameters), in the plug-in's order.
std::vector<GalleryStrip> PlanGallery(const std::vector<ParameterInfo>& parameters,
                                      const std::vector<ParameterRule>& rules);

}  // namespace fxhost
