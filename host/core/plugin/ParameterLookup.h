#pragma once
// Parameters as a user names them and values as a user writes them: a name as the host
// shows it ("Volume 3D") or as the plug-in registered it (Volume_3D), an option by its
// label, and a number moved into the parameter's range.

#include <optional>
#include <string>
#include <vector>

#include "host/core/plugin/PluginHost.h"

namespace fxhost {

// The parameter called `name`: its registered name or the name the host shows, exactly;
// else the one name that matches with case ignored and blanks taken for underscores;
// null when none does. Throws HostError when two match alike.
const ParameterInfo* MatchParameter(const std::vector<ParameterInfo>& table, const std::string& name);
// MatchParameter's parameter; throws HostError for an unknown name, listing the names
// close to it (or all of them).
const ParameterInfo& FindParameter(const std::vector<ParameterInfo>& table, const std::string& name);

// The visible parameters' shown names closest to `name`, nearest first: those a few
// edits away, or that hold it or that it holds.
std::vector<std::string> CloseParameterNames(const std::vector<ParameterInfo>& table, const std::string& name);

// A value ready for SET_PARAMETER.
struct ParameterValue {
  float number = 0;     // every kind but text and file
  std::string text;     // text and file parameters
  std::string warning;  // set when the value given was moved into the range
};

// `number` for `p`, moved into p's range when outside it (the host's slider could not
// have sent it), or for an option to its nearest option's value, with a warning. Throws HostError for a value that is not finite, which the plug-in
// refuses, or for a parameter that takes text.
ParameterValue NumberValue(const ParameterInfo& p, double number);
// `text` for `p`: the text itself for a text or file parameter, else one of an option's
// labels (case ignored) or a number, as NumberValue. Throws HostError naming the labels,
// or for a text holding a NUL.
ParameterValue TextValue(const ParameterInfo& p, const std::string& text);

// The name the host shows for `p` (its registered name when it shows none).
std::string ShownName(const ParameterInfo& p);

}  // namespace fxhost
