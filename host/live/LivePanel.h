#pragma once
// The live window's control panel (Dear ImGui), built from the running build's own
// parameter table: play, step, reload, save a look, the clock, time and tempo and the
// last reload's error at the top; then the parameters under a foldable header per
// group: a slider for each range parameter with the plug-in's display text, a combo
// for each option, a box for each boolean, a button for each event, a reset to the
// default for each, and those the instance hides now folded under "not acting now"
// with the plug-in's reason; at the bottom, folded, what a frame costs and which GL
// renderer runs it.

#include <string>

#include "host/live/FrameStats.h"
#include "host/live/LivePlugin.h"
#include "host/live/Playback.h"
#include "host/live/ViewLayout.h"

namespace fxhost {

struct PanelFacts {
  std::string glVersion;
  int stateDifferences = 0;  // frames after which the host's GL state was not as handed over
  std::string lookNote;      // what the last look saved or loaded said
};

struct PanelAsks {
  bool reload = false;
  bool saveLook = false;
};

// Draws the panel into `layout.panel` and applies what the user changed there.
PanelAsks DrawPanel(const ViewLayout& layout, int windowHeight, LivePlugin& plugin, Playback& playback,
                    const FrameStats& stats, const PanelFacts& facts);

}  // namespace fxhost
