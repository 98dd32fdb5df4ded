/*
 * Builds the rules text in one pass, fields joined by tabs and written unescaped, so names and
 * texts must hold no tab or newline.
 */
#include "ffgl/ParameterRules.h"

#include <cstdio>

namespace ffgl {
namespace {

// Nine significant digits let any finite float be read back exactly: 0.1f becomes 0.100000001.
std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

}  // namespace

std::string FormatParameterRules(const std::vector<ParameterRule>& rules) {
  std::string text = kParameterRulesHeader;
  for (const ParameterRule& rule : rules) {
    text += rule.kind == RuleKind::Silent ? "silent" : "shows";
    for (const std::string& field :
         {rule.parameter, rule.other, Number(rule.lo), Number(rule.hi), Number(rule.seconds), rule.text})
      text += "\t" + field;
    text += "\n";
  }
  return text;
}

}  // namespace ffgl
