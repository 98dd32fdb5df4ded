#include "host/gallery/GalleryPlan.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "host/core/plugin/ParameterLookup.h"

namespace fxhost {
namespace {

std::string NumberText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", static_cast<double>(value));
  return text;
}

bool Shows(FFUInt32 type) {
  return type != FF_TYPE_EVENT && type != FF_TYPE_TEXT && type != FF_TYPE_FILE && type != FF_TYPE_BUFFER;
}

// The state a strip is rendered in, built from the plug-in's rules: the values set
// so far, on top of the defaults, in the order they were set.
class StripState {
 public:
  StripState(const std::vector<ParameterInfo>& table, const std::vector<ParameterRule>& rules,
             const ParameterInfo& shown)
      : table_(table), rules_(rules), shown_(shown) {
    for (const ParameterInfo& p : table) values_.push_back(p.defaultValue);
  }

  // What the shown parameter's hints ask for, then whatever silences it undone.
  void ShowOff(GalleryStrip& strip) {
    for (const ParameterRule& rule : rules_) {
      const ParameterInfo* other = ParameterNamed(table_, rule.other);
      if (rule.kind != ParameterRule::Kind::Shows || rule.parameter != shown_.name || !other || other == &shown_)
        continue;
      Set(*other, rule.lo);
      strip.warmupSeconds = std::max(strip.warmupSeconds, rule.seconds);
    }
    Wake(shown_, 0);
  }

  void Describe(GalleryStrip& strip) const {
    for (const FFUInt32 index : order_) {
      const ParameterInfo& p = table_[index];
      strip.state.emplace_back(index, values_[index]);
      // Non-breaking spaces keep "Studio 3D 1" on one caption line.
      std::string setting = ShownName(p) + " " + ValueText(p, values_[index]);
      for (std::size_t at = 0; (at = setting.find(' ', at)) != std::string::npos;) setting.replace(at, 1, "\u00a0");
      strip.stateText += (strip.stateText.empty() ? "with " : ", ") + setting;
    }
  }

 private:
  // For each rule that silences `p` now, its other parameter set outside the rule's
  // span, and that one woken in turn; never the shown parameter, whose values the
  // strip sets. The rules form no loop; the depth bounds a plug-in whose rules do.
  void Wake(const ParameterInfo& p, int depth) {
    if (depth > static_cast<int>(table_.size())) return;
    for (const ParameterRule& rule : rules_) {
      const ParameterInfo* other = ParameterNamed(table_, rule.other);
      if (rule.kind != ParameterRule::Kind::Silent || rule.parameter != p.name || !other || other == &shown_ ||
          !Silences(rule, values_[other->index]))
        continue;
      if (const std::optional<float> value = Outside(*other, rule)) {
        Set(*other, *value);
        Wake(*other, depth + 1);
      }
    }
  }

  // A value of `p` the rule does not silence: an option's first such label; a
  // range's default, or else its maximum, or else its minimum.
  static std::optional<float> Outside(const ParameterInfo& p, const ParameterRule& rule) {
    if (!p.elements.empty()) {
      for (const OptionElement& e : p.elements)
        if (!Silences(rule, e.value)) return e.value;
      return std::nullopt;
    }
    for (const float value : {p.defaultValue, p.max, p.min})
      if (!Silences(rule, value)) return value;
    return std::nullopt;
  }

  void Set(const ParameterInfo& p, float value) {
    values_[p.index] = value;
    if (std::find(order_.begin(), order_.end(), p.index) == order_.end()) order_.push_back(p.index);
  }

  static std::string ValueText(const ParameterInfo& p, float value) {
    for (const OptionElement& e : p.elements)
      if (e.value == value) return e.name;
    return NumberText(value);
  }

  const std::vector<ParameterInfo>& table_;
  const std::vector<ParameterRule>& rules_;
  const ParameterInfo& shown_;
  std::vector<float> values_;
  std::vector<FFUInt32> order_;
};

std::vector<GalleryShot> ShotsOf(const ParameterInfo& p) {
  std::vector<GalleryShot> shots;
  if (!p.elements.empty()) {
    for (const OptionElement& e : p.elements) shots.push_back({e.value, e.name, e.value == p.defaultValue});
    return shots;
  }
  if (p.type == FF_TYPE_BOOLEAN) {
    return {{0, "off", p.defaultValue < 0.5f}, {1, "on", p.defaultValue >= 0.5f}};
  }
  // Minimum, default and maximum; where the default is an end, the middle instead,
  // so that three pictures show three values.
  std::vector<float> values = {p.min, p.defaultValue, p.max};
  if (p.defaultValue == p.min || p.defaultValue == p.max) values[1] = (p.min + p.max) / 2;
  std::sort(values.begin(), values.end());
  for (const float value : values) shots.push_back({value, NumberText(value), value == p.defaultValue});
  return shots;
}

}  // namespace

std::vector<GalleryStrip> PlanGallery(const std::vector<ParameterInfo>& parameters,
                                      const std::vector<ParameterRule>& rules) {
  std::vector<GalleryStrip> strips;
  for (const ParameterInfo& p : parameters) {
    if (!Shows(p.type)) continue;
    GalleryStrip strip{&p, {}, {}, 0, ShotsOf(p)};
    StripState state(parameters, rules, p);
    state.ShowOff(strip);
    state.Describe(strip);
    strips.push_back(std::move(strip));
  }
  return strips;
}

}  // namespace fxhost
