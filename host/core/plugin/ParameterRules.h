#pragma once
// When a plug-in's parameters act, as the plug-in itself says so to hosts that ask
// (its exported FXGetParameterRules text): `silent` rules, "Debris changes nothing
// while Material is None", each with the reason in a VJ's words, and `shows` hints,
// the setting of another parameter in which a parameter's change shows best in a
// picture. A plug-in without the export has no rules; lines of kinds this host does
// not know are passed over, as a later version of the text may add kinds.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/plugin/PluginHost.h"

namespace fxhost {

struct ParameterRule {
  enum class Kind { Silent, Shows };
  Kind kind = Kind::Silent;
  std::string parameter, other;  // registered names
  float lo = 0, hi = 0;          // silent: while lo <= other <= hi; shows: other set to lo
  double seconds = 0;            // shows: frames needed before the change shows
  std::string text;              // silent: the reason; shows: may be empty
};

// The rules in `text`, in its order. A wrong first line gives none; a malformed line
// (field count, a number that is not one, an empty name, lo above hi) is skipped, and
// each of these writes a warning line to `warnings`.
std::vector<ParameterRule> ParseParameterRules(std::string_view text, std::ostream& warnings);

// The rules the plug-in exports (none when it exports no FXGetParameterRules),
// warning as the parser does, and of each rule that names a parameter the plug-in
// does not have (it is kept: it never holds).
std::vector<ParameterRule> ReadParameterRules(const PluginHost& host, std::ostream& warnings);

// Whether `rule` (a silent one) holds while its other parameter is `value`.
bool Silences(const ParameterRule& rule, float value);

// The first silent rule on `p` that holds while the parameters hold `values` (by
// index, as `table` is); nullptr when none does.
const ParameterRule* SilencingRule(const std::vector<ParameterRule>& rules, const std::vector<ParameterInfo>& table,
                                   const std::vector<float>& values, const ParameterInfo& p);

// A silent rule in words, by the parameters' shown names and an option's labels:
// "does nothing while Material is None: no debris until a Material is picked"; where
// the reason says what the other parameter is, the reason alone: "does nothing: no
// debris: Material is None".
std::string DescribeSilentRule(const ParameterRule& rule, const std::vector<ParameterInfo>& table);

// The parameter registered as `name` (rules name parameters so); nullptr when the
// table has none.
const ParameterInfo* ParameterNamed(const std::vector<ParameterInfo>& table, const std::string& name);

}  // namespace fxhost
