#pragma once
// The --look FILE and --set NAME=VALUE options of the commands that drive an instance.

#include <optional>
#include <string>
#include <vector>

#include "host/core/base/Options.h"
#include "host/core/plugin/HostInstance.h"
#include "host/core/plugin/ParameterLookup.h"

namespace fxhost {

// SET_PARAMETER with `value` (its text for a text or file parameter); throws HostError
// on FF_FAIL.
void SendValue(HostInstance& instance, const ParameterInfo& p, const ParameterValue& value);

// Sends `text` to `p` as a --set value (below), a warning on the standard error stream
// after `source`, which says where the value came from ("--set ").
void AssignText(HostInstance& instance, const ParameterInfo& p, std::string text, const std::string& source);

// Sends NAME=VALUE with SET_PARAMETER. NAME is as the host shows it or as registered
// (FindParameter). An option parameter takes one of its labels or a number, a text or
// file parameter the text itself (a path for a file; in a text "\n" is a line break),
// others a number, moved into the range with a warning on the standard error stream;
// the value may be in double quotes. Throws HostError on an unknown name (listing the
// close ones), a bad value or FF_FAIL.
void ApplyAssignment(const PluginHost& host, HostInstance& instance, const std::string& assignment);

// A command's --look and --set options: the look first, then each --set in order, so a
// --set changes a look.
struct ParameterRequests {
  std::optional<std::string> look;
  std::vector<std::string> sets;
};
ParameterRequests ReadParameterRequests(const Options& options);
void ApplyRequests(const PluginHost& host, HostInstance& instance, const ParameterRequests& requests);

}  // namespace fxhost
