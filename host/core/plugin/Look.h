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
// (an unknown label, text for a number, a text holding a NUL), a name given twice and a
// file over 1 MB refuse it. A refusal names the file, and for text that is no JSON the
// parser's line and column. What is safe to pass over is passed over with a warning and
// the rest applied: a name this build does not have (a parameter added or removed
// since), a value outside its range (moved into it), a number that is none of an
// option's values (the nearest one used), another or no version.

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
// (events and buffers are not), in the plug-in's order. A text that is not UTF-8, which
// JSON cannot hold, is written with U+FFFD for each byte that cannot be read, and named
// in `warnings`.
std::string LookText(const PluginHost& host, const HostInstance& instance, std::vector<std::string>& warnings);
// Writes LookText to `path` and answers its warnings; throws HostError with the
// system's reason when the file cannot be written (and leaves no part of it).
std::vector<std::string> SaveLook(const std::string& path, const PluginHost& host, const HostInstance& instance);

}  // namespace fxhost
