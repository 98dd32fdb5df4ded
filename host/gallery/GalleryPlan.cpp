#include "host/gallery/GalleryPlan.h"

#include <algorithm>
#include <cstdio>

namespace fxhost {
namespace {

// The framework's parameters that do nothing in the default state, and the state
// in which each one shows: motion reveal works only in Motion Mode "Motion"; debris
// breaks off a keyed figure, only with a material, and takes a moment to fly; the
// key shapes the picture through Studio 3D's relief and shadow and the family's
// volume look, with Scope "Person".
struct Needs {
  const char* parameter;
  std::vector<std::pair<const char*, const char*>> state;  // name, option label or number
  double warmupSeconds = 0;
};
const std::vector<Needs>& FrameworkNeeds() {
  static const std::vector<Needs> needs = {
      {"Volume_3D", {{"Scope", "Person"}}},
      {"Motion", {{"Motion_Mode", "Motion"}}},
      {"Motion_Sens", {{"Motion_Mode", "Motion"}}},
      {"Motion_Decay", {{"Motion_Mode", "Motion"}}},
      {"Debris", {{"Scope", "Person"}, {"Material", "Solid"}}, 1},
      {"Collide", {{"Scope", "Person"}, {"Material", "Solid"}, {"Debris", "1"}}, 1},
      {"Ground", {{"Scope", "Person"}, {"Material", "Solid"}, {"Debris", "1"}}, 1},
      {"Material", {{"Scope", "Person"}, {"Debris", "1"}}, 1},
      {"Edge_Smooth", {{"Scope", "Person"}, {"Studio_3D", "1"}}},
      {"Mask_Source", {{"Scope", "Person"}, {"Studio_3D", "1"}}},
      {"Luma_Key", {{"Scope", "Person"}, {"Mask_Source", "Luma Key"}, {"Studio_3D", "1"}}},
  };
  return needs;
}

std::string NumberText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", static_cast<double>(value));
  return text;
}

std::string Shown(const ParameterInfo& p) { return p.displayName.empty() ? p.name : p.displayName; }

bool Shows(FFUInt32 type) {
  return type != FF_TYPE_EVENT && type != FF_TYPE_TEXT && type != FF_TYPE_FILE && type != FF_TYPE_BUFFER;
}

// The state a parameter needs, as far as this plug-in has those parameters and labels.
void AddState(GalleryStrip& strip, const std::vector<ParameterInfo>& parameters) {
  const auto need = std::find_if(FrameworkNeeds().begin(), FrameworkNeeds().end(),
                                 [&](const Needs& n) { return strip.parameter->name == n.parameter; });
  if (need == FrameworkNeeds().end()) return;
  strip.warmupSeconds = need->warmupSeconds;
  for (const auto& [name, text] : need->state) {
    const auto other = std::find_if(parameters.begin(), parameters.end(),
                                     [&](const ParameterInfo& p) { return p.name == name; });
    if (other == parameters.end()) continue;
    const auto label = std::find_if(other->elements.begin(), other->elements.end(),
                                    [&](const OptionElement& e) { return e.name == text; });
    if (other->elements.empty()) strip.state.emplace_back(other->index, std::stof(text));
    else if (label != other->elements.end()) strip.state.emplace_back(other->index, label->value);
    else continue;
    // Non-breaking spaces keep "Studio 3D 1" on one caption line.
    std::string setting = Shown(*other) + " " + text;
    for (std::size_t at = 0; (at = setting.find(' ', at)) != std::string::npos;) setting.replace(at, 1, "\u00a0");
    strip.stateText += (strip.stateText.empty() ? "with " : ", ") + setting;
  }
}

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

std::vector<GalleryStrip> PlanGallery(const std::vector<ParameterInfo>& parameters) {
  std::vector<GalleryStrip> strips;
  for (const ParameterInfo& p : parameters) {
    if (!Shows(p.type)) continue;
    GalleryStrip strip{&p, {}, {}, 0, ShotsOf(p)};
    AddState(strip, parameters);
    strips.push_back(std::move(strip));
  }
  return strips;
}

}  // namespace fxhost
