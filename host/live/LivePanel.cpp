/*
 * Draws the whole panel anew on each call, in ImGui's immediate mode: a widget reads the present
 * value, shows it and reports a change in the same call. Changes to the playback and the
 * instance's parameters apply at once, while a reload or a saved look is only flagged in the
 * returned PanelAsks. DrawPanel sets up the window and runs the sections from top to bottom; the
 * parameter section polls the visibility first, then draws by it. The calls need a started ImGui
 * frame, and each Push or Begin its matching Pop or End.
 */
#include "host/live/LivePanel.h"

#include <imgui.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "host/core/plugin/ParameterRules.h"

namespace fxhost {
namespace {

const ImVec4 kErrorColour(1.0f, 0.45f, 0.4f, 1.0f);
const ImVec4 kInertColour(0.95f, 0.75f, 0.35f, 1.0f);
constexpr int kErrorLinesShown = 24;

// The reload's error in full as far as the panel goes, the plug-in's messages (a
// shader's errors by file and line) with it; "copy" takes the whole text.
void ReloadError(const std::string& error) {
  if (error.empty()) return;
  ImGui::TextColored(kErrorColour, "The new build does not run; the last one goes on:");
  ImGui::SameLine();
  if (ImGui::SmallButton("copy")) ImGui::SetClipboardText(error.c_str());
  // Each pass moves `end` to the next line break. An error of 30 lines stops at the 24th break and
  // is cut there, with "..." below; one of 10 lines runs out of breaks, `end` becomes npos and the
  // whole text is shown.
  std::size_t end = 0;
  for (int line = 0; line < kErrorLinesShown && end != std::string::npos; ++line) end = error.find('\n', end + 1);
  const std::string shown = end == std::string::npos ? error : error.substr(0, end) + "\n...";
  ImGui::PushTextWrapPos(0.0f);
  ImGui::PushStyleColor(ImGuiCol_Text, kErrorColour);
  // Unformatted, since a percent sign in a compiler's message must not be read as a format.
  ImGui::TextUnformatted(shown.c_str());
  ImGui::PopStyleColor();
  ImGui::PopTextWrapPos();
}

void TransportControls(LivePlugin& plugin, Playback& playback, const PanelFacts& facts, PanelAsks& asks) {
  if (ImGui::Button(playback.Playing() ? "Pause" : "Play")) playback.SetPlaying(!playback.Playing());
  ImGui::SameLine();
  if (ImGui::Button("Step")) {
    // Pausing comes first: it sets the clock to the frame after the one shown. With frame 41 shown
    // while playing, the step draws 42; Playback::Drawn then takes the step off the count.
    playback.SetPlaying(false);
    ++playback.stepsAsked;
  }
  ImGui::SameLine();
  // Only flagged: a reload that works lets the old build go, and DrawPanel still holds a reference
  // to it for the sections below.
  if (ImGui::Button("Reload")) asks.reload = true;
  ImGui::SameLine();
  if (ImGui::Button("Save look")) asks.saveLook = true;
  ImGui::SameLine();
  ImGui::Text("frame %d", playback.Frame());
  // The rate reached, not the input's: "at 60 fps" read as if the window kept up.
  if (playback.RealTime())
    ImGui::Text("real time: %.3g fps of %.3g, %d dropped", playback.DrawnPerSecond().value_or(0),
                playback.Fps(), playback.FramesDropped());
  else
    ImGui::Text("every frame at %.3g fps", playback.Fps());
  // Host time runs on while a clip loops: the slider shows where in the clip it is.
  float seconds = static_cast<float>(std::fmod(playback.Time(), playback.duration));
  // True only when the user moves the slider, so the clock is not sought on every draw. The time
  // sought lies in the clip's first pass: at 25 s of a 10 s clip the slider stands at 5, and
  // moving it to 6 sets host time to 6, not 26.
  if (ImGui::SliderFloat("time", &seconds, 0.0f, static_cast<float>(playback.duration), "%.2f s"))
    playback.Seek(seconds);
  float bpm = static_cast<float>(playback.bpm);
  if (ImGui::SliderFloat("tempo", &bpm, 20.0f, 300.0f, "%.1f bpm")) playback.bpm = bpm;
  if (!facts.lookNote.empty()) ImGui::TextWrapped("%s", facts.lookNote.c_str());
  ReloadError(plugin.Error());
}

void CostReadout(const FrameStats& stats, const PanelFacts& facts) {
  ImGui::TextWrapped("%s", facts.glVersion.c_str());
  if (stats.MedianMs())
    ImGui::Text("frame %.2f ms (median of the last frames)", *stats.MedianMs());
  else
    ImGui::TextUnformatted("frame: measuring...");
  if (stats.Stages() && ImGui::TreeNode("stages")) {
    // The shares are of the stages' sum, not of the frame's median above: stages of 3 ms and 1 ms
    // show 75 % and 25 %. A sum of 0 shows 0 % instead of dividing by it.
    double total = 0;
    for (const StageTime& t : stats.Stages()->stages) total += t.medianMs;
    for (const StageTime& t : stats.Stages()->stages)
      ImGui::Text("%-8s %9.2f ms %5.1f %%", t.stage.c_str(), t.medianMs, total > 0 ? 100.0 * t.medianMs / total : 0.0);
    ImGui::TreePop();
  }
}

void OptionCombo(HostInstance& instance, const ParameterInfo& p) {
  const float value = instance.GetParam(p.index);
  // Stays "?" when the value equals no element's exactly; where elements share a value, the last
  // one's name is shown.
  const char* current = "?";
  for (const OptionElement& e : p.elements)
    if (e.value == value) current = e.name.c_str();
  if (!ImGui::BeginCombo(p.displayName.c_str(), current)) return;
  for (const OptionElement& e : p.elements)
    if (ImGui::Selectable(e.name.c_str(), e.value == value)) instance.SetParam(p.index, e.value);
  ImGui::EndCombo();
}

void RangeSlider(HostInstance& instance, const ParameterInfo& p) {
  float value = instance.GetParam(p.index);
  const std::optional<std::string> display = instance.ParamDisplay(p.index);
  if (ImGui::SliderFloat(p.displayName.c_str(), &value, p.min, p.max, display ? display->c_str() : "%.3f"))
    instance.SetParam(p.index, value);
}

void ParameterControl(HostInstance& instance, const ParameterInfo& p, const std::string& why = {}) {
  // The "reset" buttons all carry the same label, so the index is what tells them apart for ImGui.
  ImGui::PushID(static_cast<int>(p.index));
  // Ahead of the control, which reads the value afresh and so shows the default in this same draw.
  if (ImGui::SmallButton("reset")) instance.SetParam(p.index, p.defaultValue);
  ImGui::SameLine();
  switch (p.type) {
    case FF_TYPE_OPTION: OptionCombo(instance, p); break;
    case FF_TYPE_BOOLEAN: {
      bool on = instance.GetParam(p.index) > 0.5f;
      if (ImGui::Checkbox(p.displayName.c_str(), &on)) instance.SetParam(p.index, on ? 1.0f : 0.0f);
      break;
    }
    case FF_TYPE_EVENT: {
      ImGui::Button(p.displayName.c_str());
      // IsItemActive asks about the last item, so nothing may come between it and the button. The
      // press sends 1 once, holding sends nothing more, and the release sends 0.
      const float held = ImGui::IsItemActive() ? 1.0f : 0.0f;
      if (held != instance.GetParam(p.index)) instance.SetParam(p.index, held);
      break;
    }
    case FF_TYPE_TEXT:
    case FF_TYPE_FILE:
    case FF_TYPE_BUFFER: ImGui::TextDisabled("%s (%s)", p.displayName.c_str(), ParameterTypeName(p.type)); break;
    default: RangeSlider(instance, p); break;
  }
  if (!why.empty()) {
    ImGui::Indent();
    ImGui::PushStyleColor(ImGuiCol_Text, kInertColour);
    ImGui::TextWrapped("%s", why.c_str());
    ImGui::PopStyleColor();
    ImGui::Unindent();
  }
  ImGui::PopID();
}

// Why the plug-in hides `p` now, by the first of its rules that holds.
std::string WhyHidden(const std::vector<ParameterRule>& rules, const std::vector<ParameterInfo>& table,
                      const std::vector<float>& values, const ParameterInfo& p) {
  // No rule need explain a hidden parameter; a plain sentence then stands in for the reason.
  const ParameterRule* rule = SilencingRule(rules, table, values, p);
  return rule ? DescribeSilentRule(*rule, table) : "the plug-in hides it now";
}

// The parameters by group, each group a header open at first, in the order of the
// groups' first parameters; within a group, those the instance hides now folded
// under "not acting now", each with the reason.
void GroupedParameters(LoadedBuild& build) {
  const std::vector<ParameterInfo>& table = build.Host().Parameters();
  HostInstance& instance = build.Instance();
  ParameterVisibility& visibility = build.Visibility();
  visibility.Poll(instance);
  // Indexed by parameter index, not by place in the loop; parameters that carry text keep 0. Taken
  // before the controls are drawn, so a value changed in this draw reaches the reasons in the
  // next.
  std::vector<float> values(table.size(), 0.0f);
  for (const ParameterInfo& p : table)
    if (!CarriesText(p.type)) values[p.index] = instance.GetParam(p.index);
  for (const std::string& group : ParameterGroups(table)) {
    // Keeps the "not acting now" nodes of different groups apart, as they share one label.
    ImGui::PushID(group.c_str());
    if (ImGui::CollapsingHeader(group.empty() ? "parameters" : group.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
      int hidden = 0;
      for (const ParameterInfo& p : table) {
        if (p.group != group) continue;
        if (visibility.Visible(p.index)) ParameterControl(instance, p);
        else ++hidden;
      }
      // The first string is the node's identity, the second its label: the node stays open when
      // the count goes from 3 to 2.
      if (hidden > 0 && ImGui::TreeNode("not acting now", "not acting now (%d)", hidden)) {
        for (const ParameterInfo& p : table)
          if (p.group == group && !visibility.Visible(p.index))
            ParameterControl(instance, p, WhyHidden(build.Rules(), table, values, p));
        ImGui::TreePop();
      }
    }
    ImGui::PopID();
  }
}

}  // namespace

PanelAsks DrawPanel(const ViewLayout& layout, int windowHeight, LivePlugin& plugin, Playback& playback,
                    const FrameStats& stats, const PanelFacts& facts) {
  PanelAsks asks;
  const PixelRect& panel = layout.panel;
  // The layout counts y from the window's bottom edge, ImGui from its top: in a window 800 high, a
  // panel at y 100 and 300 high starts at 400.
  ImGui::SetNextWindowPos(ImVec2(static_cast<float>(panel.x), static_cast<float>(windowHeight - panel.y - panel.height)));
  ImGui::SetNextWindowSize(ImVec2(static_cast<float>(panel.width), static_cast<float>(panel.height)));
  constexpr ImGuiWindowFlags kFlags =
      ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
  LoadedBuild& build = plugin.Current();
  char title[160];
  // ImGui takes the window's identity from "###panel" alone, so a new build number in the title
  // does not make it a new window.
  std::snprintf(title, sizeof title, "%s (build %d)###panel", build.Info().name.c_str(), plugin.Build());
  ImGui::Begin(title, nullptr, kFlags);
  // A negative width leaves that many pixels to the right of each widget, here for its label.
  ImGui::PushItemWidth(-140.0f);
  TransportControls(plugin, playback, facts, asks);
  ImGui::Separator();
  GroupedParameters(build);
  ImGui::Separator();
  // Below the parameters and folded: the parameters stay in reach whatever it shows.
  if (ImGui::CollapsingHeader("frame cost and renderer")) CostReadout(stats, facts);
  if (facts.stateDifferences > 0)
    ImGui::TextColored(kErrorColour, "host GL state not handed back after %d frames", facts.stateDifferences);
  ImGui::PopItemWidth();
  ImGui::End();
  return asks;
}

}  // namespace fxhost
