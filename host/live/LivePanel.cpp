/*
 * Draws the whole control panel afresh in each ImGui frame and applies edits as the widgets report
 * them. Transport edits go into Playback and parameter edits straight into the running instance,
 * whose values are read back for each row, so the panel keeps no copy of its own. A reload is only
 * handed back to the caller in PanelAsks. DrawPanel has to run between the window's BeginFrame and
 * the drawing of its controls.
 */
#include "host/live/LivePanel.h"

#include <imgui.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace fxhost {
namespace {

const ImVec4 kErrorColour(1.0f, 0.45f, 0.4f, 1.0f);
constexpr int kErrorLinesShown = 24;

// The reload's error in full as far as the panel goes, the plug-in's messages (a
// shader's errors by file and line) with it; "copy" takes the whole text.
void ReloadError(const std::string& error) {
  if (error.empty()) return;
  ImGui::TextColored(kErrorColour, "The new build does not run; the last one goes on:");
  ImGui::SameLine();
  if (ImGui::SmallButton("copy")) ImGui::SetClipboardText(error.c_str());
  std::size_t end = 0;
  // Each pass moves `end` to the next line break. A text of 30 lines stops at the 24th break and
  // is cut there with "..." added; one of 10 lines runs into npos and is shown whole.
  for (int line = 0; line < kErrorLinesShown && end != std::string::npos; ++line) end = error.find('\n', end + 1);
  const std::string shown = end == std::string::npos ? error : error.substr(0, end) + "\n...";
  ImGui::PushTextWrapPos(0.0f);
  ImGui::PushStyleColor(ImGuiCol_Text, kErrorColour);
  ImGui::TextUnformatted(shown.c_str());
  ImGui::PopStyleColor();
  ImGui::PopTextWrapPos();
}

void TransportControls(LivePlugin& plugin, Playback& playback, PanelAsks& asks) {
  if (ImGui::Button(playback.playing ? "Pause" : "Play")) playback.playing = !playback.playing;
  ImGui::SameLine();
  // Counted, not carried out here, so several presses add up until the steps are taken.
  if (ImGui::Button("Step")) ++playback.stepsAsked;
  ImGui::SameLine();
  if (ImGui::Button("Reload")) asks.reload = true;
  ImGui::SameLine();
  ImGui::Text("frame %d", playback.frame);
  // Host time runs on while a clip loops: the slider shows where in the clip it is.
  float seconds = static_cast<float>(std::fmod(playback.Time(), playback.duration));
  // Only an edit seeks; otherwise the clock is left alone. With a duration of 10 and a time of 23
  // the slider stands at 3, and dragging it to 4 seeks to 4, not 24.
  if (ImGui::SliderFloat("time", &seconds, 0.0f, static_cast<float>(playback.duration), "%.2f s"))
    playback.Seek(seconds);
  float bpm = static_cast<float>(playback.bpm);
  if (ImGui::SliderFloat("tempo", &bpm, 20.0f, 300.0f, "%.1f bpm")) playback.bpm = bpm;
  ReloadError(plugin.Error());
}

void CostReadout(const FrameStats& stats, const PanelFacts& facts) {
  ImGui::TextWrapped("%s", facts.glVersion.c_str());
  if (stats.MedianMs())
    ImGui::Text("frame %.2f ms (median of the last frames)", *stats.MedianMs());
  else
    ImGui::TextUnformatted("frame: measuring...");
  if (stats.Stages() && ImGui::CollapsingHeader("stages", ImGuiTreeNodeFlags_DefaultOpen)) {
    double total = 0;
    // Shares are of the sum of the stage medians, not of the frame median above: stages of 2 ms
    // and 6 ms read 25 % and 75 %, whatever the frame took.
    for (const StageTime& t : stats.Stages()->stages) total += t.medianMs;
    for (const StageTime& t : stats.Stages()->stages)
      ImGui::Text("%-8s %9.2f ms %5.1f %%", t.stage.c_str(), t.medianMs, total > 0 ? 100.0 * t.medianMs / total : 0.0);
  }
  if (facts.stateDifferences > 0)
    ImGui::TextColored(kErrorColour, "host GL state not handed back after %d frames", facts.stateDifferences);
}

void OptionCombo(HostInstance& instance, const ParameterInfo& p) {
  const float value = instance.GetParam(p.index);
  // Stays "?" when the value equals none of the elements, which are compared exactly.
  const char* current = "?";
  for (const OptionElement& e : p.elements)
    if (e.value == value) current = e.name.c_str();
  // EndCombo may only follow a BeginCombo that returned true, so a closed list leaves here.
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

void ParameterControl(HostInstance& instance, const ParameterInfo& p) {
  // ImGui tells widgets apart by label, and each row has a "reset"; the parameter's index on the
  // ID stack keeps them, and any equal display names, distinct.
  ImGui::PushID(static_cast<int>(p.index));
  if (ImGui::SmallButton("reset")) instance.SetParam(p.index, p.defaultValue);
  ImGui::SameLine();
  switch (p.type) {
    case FF_TYPE_OPTION: OptionCombo(instance, p); break;
    case FF_TYPE_BOOLEAN: {
      // A value of 0.7 shows as ticked and stays 0.7 until the box is clicked, which then writes
      // exactly 0 or 1.
      bool on = instance.GetParam(p.index) > 0.5f;
      if (ImGui::Checkbox(p.displayName.c_str(), &on)) instance.SetParam(p.index, on ? 1.0f : 0.0f);
      break;
    }
    case FF_TYPE_EVENT: {
      ImGui::Button(p.displayName.c_str());
      const float held = ImGui::IsItemActive() ? 1.0f : 0.0f;
      // Written on a change only: a button held for three frames sets 1 on the first, nothing on
      // the next two, and 0 once it is let go.
      if (held != instance.GetParam(p.index)) instance.SetParam(p.index, held);
      break;
    }
    case FF_TYPE_TEXT:
    case FF_TYPE_FILE:
    case FF_TYPE_BUFFER: ImGui::TextDisabled("%s (%s)", p.displayName.c_str(), ParameterTypeName(p.type)); break;
    default: RangeSlider(instance, p); break;
  }
  ImGui::PopID();
}

}  // namespace

PanelAsks DrawPanel(const ViewLayout& layout, int windowHeight, LivePlugin& plugin, Playback& playback,
                    const FrameStats& stats, const PanelFacts& facts) {
  PanelAsks asks;
  const PixelRect& panel = layout.panel;
  // The layout measures y upwards from the window's bottom edge, ImGui downwards from the top. In
  // a window 800 high, a panel at y 50 and 600 high starts 150 from the top.
  ImGui::SetNextWindowPos(ImVec2(static_cast<float>(panel.x), static_cast<float>(windowHeight - panel.y - panel.height)));
  ImGui::SetNextWindowSize(ImVec2(static_cast<float>(panel.width), static_cast<float>(panel.height)));
  constexpr ImGuiWindowFlags kFlags =
      ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
  // This reference is used down to the last parameter row, so the build must not be replaced while
  // the panel is being drawn.
  LoadedBuild& build = plugin.Current();
  char title[160];
  // ImGui takes the window's identity from "###panel" alone, so it remains the same window when
  // the name or build number before it changes.
  std::snprintf(title, sizeof title, "%s (build %d)###panel", build.Info().name.c_str(), plugin.Build());
  ImGui::Begin(title, nullptr, kFlags);
  ImGui::PushItemWidth(-140.0f);
  TransportControls(plugin, playback, asks);
  ImGui::Separator();
  CostReadout(stats, facts);
  ImGui::Separator();
  for (const ParameterInfo& p : build.Host().Parameters())
    if (p.visible) ParameterControl(build.Instance(), p);
  ImGui::PopItemWidth();
  ImGui::End();
  return asks;
}

}  // namespace fxhost
