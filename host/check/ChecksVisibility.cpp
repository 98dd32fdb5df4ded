// Groups and visibility as a host's panel uses them: every parameter in a group;
// a host that never asks for parameter events never sees one hidden; and every
// parameter hidden can be brought back through the visible ones alone.

#include <set>
#include <string>
#include <vector>

#include "host/check/CheckSupport.h"

namespace fxhost {
namespace {

// Parameters a host sets with a number (text and file ones carry strings).
bool TakesNumber(const ParameterInfo& p) { return !CarriesText(p.type); }

// The values a user can pick: each element of an option, else the ends of the range.
std::vector<float> Choices(const ParameterInfo& p) {
  if (!p.elements.empty()) {
    std::vector<float> values;
    for (const OptionElement& e : p.elements) values.push_back(e.value);
    return values;
  }
  return {p.min, p.max};
}

bool Visible(const CheckContext& c, const HostInstance& instance, FFUInt32 index) {
  return c.library.Call(FF_GET_PARAMETER_VISIBILITY, index, instance.Id()).UIntValue == 1;
}

std::set<FFUInt32> HiddenOf(const CheckContext& c, const HostInstance& instance) {
  std::set<FFUInt32> hidden;
  for (const ParameterInfo& p : c.host.Parameters())
    if (!Visible(c, instance, p.index)) hidden.insert(p.index);
  return hidden;
}

std::string Names(const CheckContext& c, const std::set<FFUInt32>& indices) {
  std::string text;
  for (const FFUInt32 i : indices) text += (text.empty() ? "" : ", ") + c.host.Parameters()[i].name;
  return text.empty() ? "none" : text;
}

// Whether `target` shows after at most `depth` changes, each of a parameter that
// is visible when it is changed; the instance's values are as before on return.
bool ShowsWithin(const CheckContext& c, HostInstance& instance, FFUInt32 target, int depth) {
  if (Visible(c, instance, target)) return true;
  if (depth == 0) return false;
  for (const ParameterInfo& p : c.host.Parameters()) {
    if (p.index == target || !TakesNumber(p) || !Visible(c, instance, p.index)) continue;
    const float before = instance.GetParam(p.index);
    for (const float value : Choices(p)) {
      if (value == before) continue;
      instance.SetParam(p.index, value);
      const bool shows = ShowsWithin(c, instance, target, depth - 1);
      instance.SetParam(p.index, before);
      if (shows) return true;
    }
  }
  return false;
}

}  // namespace

void CheckEveryParameterHasAGroup(const CheckContext& c, Failures& failures) {
  for (const ParameterInfo& p : c.host.Parameters())
    if (c.host.ParameterGroup(p.index).empty()) failures.push_back(p.name + " has no group");
}

// Before its first GET_PARAMETER_EVENTS an instance shows every parameter, whatever
// the values; the first poll then reports exactly what it hides, once.
void CheckVisibilityEventsOnlyWhenAsked(const CheckContext& c, Failures& failures) {
  Stage stage;
  HostInstance instance(c.host, stage.Viewport(), stage.Target().Name());
  for (const ParameterInfo& p : c.host.Parameters()) {
    if (!TakesNumber(p)) continue;
    for (const float value : Choices(p)) {
      instance.SetParam(p.index, value);
      const std::set<FFUInt32> hidden = HiddenOf(c, instance);
      if (!hidden.empty())
        failures.push_back("not yet asked for events, with " + p.name + " at " + std::to_string(value) +
                           " the instance hides " + Names(c, hidden));
    }
    instance.SetParam(p.index, p.defaultValue);
  }
  ExpectResult(failures, stage.Frame(instance, 0), FF_SUCCESS, "PROCESS_OPENGL");

  std::set<FFUInt32> told;
  for (const ParamEventStruct& event : instance.ParamEvents()) {
    if (event.eventFlags != FF_EVENT_FLAG_VISIBILITY)
      failures.push_back("event flags " + std::to_string(event.eventFlags) + " for parameter " +
                         std::to_string(event.ParameterNumber) + ", expected visibility (1)");
    told.insert(event.ParameterNumber);
  }
  const std::set<FFUInt32> hidden = HiddenOf(c, instance);
  if (told != hidden)
    failures.push_back("the first poll reports " + Names(c, told) + "; hidden are " + Names(c, hidden));
  if (const std::size_t again = instance.ParamEvents().size(); again != 0)
    failures.push_back(std::to_string(again) + " events at the next poll with nothing changed");
  for (const ParameterInfo& p : c.host.Parameters())
    if (!c.host.ParameterVisible(p.index)) failures.push_back("the description hides " + p.name);
}

// With the defaults, and with any one parameter at any of its choices, every hidden
// parameter shows again after at most three changes of parameters visible at the
// time (two parameters that silence each other would both stay hidden).
void CheckHiddenParametersCanBeShown(const CheckContext& c, Failures& failures) {
  constexpr int kMostChanges = 3;
  Stage stage;
  HostInstance instance(c.host, stage.Viewport(), stage.Target().Name());
  instance.ParamEvents();
  std::set<std::string> reported;
  const auto tryAll = [&](const std::string& state) {
    for (const FFUInt32 hidden : HiddenOf(c, instance)) {
      bool shows = false;
      for (int changes = 1; changes <= kMostChanges && !shows; ++changes)  // the fewest changes first
        shows = ShowsWithin(c, instance, hidden, changes);
      if (!shows && reported.insert(c.host.Parameters()[hidden].name).second)
        failures.push_back(c.host.Parameters()[hidden].name + " hidden " + state +
                           " cannot be shown by changing visible parameters");
    }
  };
  tryAll("with the defaults");
  for (const ParameterInfo& p : c.host.Parameters()) {
    if (!TakesNumber(p)) continue;
    for (const float value : Choices(p)) {
      instance.SetParam(p.index, value);
      tryAll("with " + p.name + " at " + std::to_string(value));
    }
    instance.SetParam(p.index, p.defaultValue);
  }
}

}  // namespace fxhost
