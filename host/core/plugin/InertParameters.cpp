/*
 * Looks up why a parameter has no effect in a table of rules, each pairing a registered name with
 * a condition on other parameters' values. WhyInert wraps the table and values in a State, and the
 * rules' conditions query it by name. It only reports: no value is changed and no plug-in is
 * called.
 */
#include "host/core/plugin/InertParameters.h"

#include <cmath>
#include <optional>

namespace fxhost {
namespace {

// The framework's thresholds: debris and motion reveal run only above this amount.
constexpr float kOn = 0.001f;

struct State {
  const std::vector<ParameterInfo>& table;
  const std::vector<float>& values;

  // Empty when the table lacks the name or `values` is too short for its index. The tests below
  // then answer false, so a rule about an absent parameter does not apply.
  std::optional<float> Value(const char* name) const {
    for (const ParameterInfo& p : table)
      if (p.name == name && p.index < values.size()) return values[p.index];
    return std::nullopt;
  }
  // Options go by their index, rounded as the framework reads them.
  bool OptionIs(const char* name, long index) const {
    const std::optional<float> v = Value(name);
    // lround takes halves away from zero: 0.4 is option 0, 0.5 is option 1.
    return v && std::lround(*v) == index;
  }
  // Includes the limit, unlike Below: a value of exactly 0.5 passes AtMost 0.5 but not Below 0.5.
  bool AtMost(const char* name, float limit) const {
    const std::optional<float> v = Value(name);
    return v && *v <= limit;
  }
  bool Below(const char* name, float limit) const {
    const std::optional<float> v = Value(name);
    return v && *v < limit;
  }
};

struct Rule {
  const char* parameter;
  bool (*applies)(const State&);
  const char* because;
};

// The first rule that applies gives the reason, so order matters where a parameter has several:
// with Material at 0 and Debris at 0, Collide reports the Material. The lambdas capture nothing,
// which lets them be stored as plain function pointers.
constexpr Rule kRules[] = {
    {"Debris", [](const State& s) { return s.OptionIs("Material", 0); }, "no debris until a Material is picked"},
    {"Material", [](const State& s) { return s.AtMost("Debris", kOn); }, "no debris while Debris is 0"},
    {"Collide", [](const State& s) { return s.OptionIs("Material", 0); }, "no debris: Material is None"},
    {"Collide", [](const State& s) { return s.AtMost("Debris", kOn); }, "no debris: Debris is 0"},
    {"Ground", [](const State& s) { return s.OptionIs("Material", 0); }, "no debris: Material is None"},
    {"Ground", [](const State& s) { return s.AtMost("Debris", kOn); }, "no debris: Debris is 0"},
    {"Motion", [](const State& s) { return s.AtMost("Motion_Mode", 0.5f); }, "Motion Mode is No Motion"},
    {"Mask_Source", [](const State& s) { return s.Below("Scope", 0.5f); },
     "Scope is Full Frame: the whole picture is the subject"},
    {"Luma_Key", [](const State& s) { return s.Below("Scope", 0.5f); },
     "Scope is Full Frame: the whole picture is the subject"},
    {"Luma_Key", [](const State& s) { return s.OptionIs("Mask_Source", 0); },
     "Mask Source keys on the alpha, not the luma"},
};

}  // namespace

std::string WhyInert(const std::vector<ParameterInfo>& table, const std::vector<float>& values,
                     const ParameterInfo& p) {
  const State state{table, values};
  for (const Rule& rule : kRules)
    if (p.name == rule.parameter && rule.applies(state)) return rule.because;
  return "";
}

}  // namespace fxhost
