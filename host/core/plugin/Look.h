#pragma once
// Looks: a plug-in's parameter values kept in a JSON file, to be used again in the live
// window, a render or a bench:
//
//   {
//     "plugin": {"id": "Q7JX", "name": "Vob Flintgale", "version": "1.0"},
//     "parameters": {"Density": 0.15, "Volume 3D": 1, "Material": "Solid", ...}
//   }
//
// Parameters by the name the host shows (or the registered one), options by label.
// A look is checked whole before any value is sent, so a refused look changes nothing:
// a file that is no look, one saved from another plug-in, a value that cannot be read
// (an unknown label, text for a number) and a name given twice refuse it. What is safe
// to pass over is passed over with a warning and the rest applied: a name this build
// does not have (a parameter added or removed since), a value outside its range (moved
// into it), another or no version.

#include <string>
#include <vector>

#include "host/core/plugin/HostInstance.h"
#include "host/core/plugin/ParameterLookup.h"

namespace fxhost {

struct LookSetting {
  const ParameterInfo* parameter = nullptr;
  ParameterValue value;
};

struct CheckedLook {
  std::vector<LookSetting> settings;
  std::vector<std::string> warnings;  // each names the file
};

// The look in `path` checked against `host`'s plug-in. Throws HostError, naming the file
// and what is wrong, for a look that is refused.
CheckedLook ReadLook(const std::string& path, const PluginHost& host);

// Reads the look, prints its warnings on the standard error stream and sends its values.
// Answers the warnings.
std::vector<std::string> ApplyLook(const std::string& path, const PluginHost& host, HostInstance& instance);

// The instance's values as a look file's text: every visible parameter a host keeps
// (events and buffers are not), in the plug-in's order.
std::string LookText(const PluginHost& host, const HostInstance& instance);
// Writes LookText to `path`; throws HostError when it cannot.
void SaveLook(const std::string& path, const PluginHost& host, const HostInstance& instance);

}  // namespace fxhost
