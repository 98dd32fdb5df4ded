#pragma once
// When a parameter acts, as the plug-in tells hosts that know to ask
// (FXGetParameterRules, exported beside plugMain): one rule per line of a text.
//
//   fx-parameter-rules 1
//   kind TAB parameter TAB other TAB lo TAB hi TAB seconds TAB text
//
// kind "silent": `parameter` changes nothing while lo <= value(other) <= hi, and
// `text` says why in a performer's words. kind "shows": a hint for pictures:
// `parameter`'s change shows best with `other` at lo (== hi), after `seconds` of
// frames. Values are the host's (a range's real value, an option's element value);
// hosts ignore kinds they do not know.

#include <string>
#include <vector>

namespace ffgl {

enum class RuleKind { Silent, Shows };

struct ParameterRule {
  RuleKind kind = RuleKind::Silent;
  std::string parameter;  // registered names
  std::string other;
  float lo = 0.0f, hi = 0.0f;
  float seconds = 0.0f;
  std::string text;
};

inline constexpr const char* kParameterRulesHeader = "fx-parameter-rules 1\n";

// The header, then one line per rule.
std::string FormatParameterRules(const std::vector<ParameterRule>& rules);

}  // namespace ffgl
