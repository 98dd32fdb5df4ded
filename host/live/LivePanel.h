#pragma once
// The live window's control panel (Dear ImGui), built from the running build's own
// parameter table: a slider for each range parameter with the plug-in's display text,
// a combo for each option, a box for each boolean, a button for each event, and a
// reset to the default for each; play, step, time and tempo; what a frame costs and
// which GL renderer runs it; the last reload's error.

#include <string>

#include "host/live/FrameStats.h"
#include "host/live/LivePlugin.h"
#include "host/live/Playback.h"
#include "host/live/ViewLayout.h"

namespace fxhost {

struct PanelFacts {
  std::string glVersion;
  int stateDifferences = 0;  // frames after which the host's GL state was not as handed over
};

struct PanelAsks {
  bool reload = false;
};

// Draws the panel into `layout.panel` and applies what the user changed there.
PanelAsks DrawPanel(const ViewLayout& layout, int windowHeight, LivePlugin& plugin, Playback& playback,
                    const FrameStats& stats, const PanelFacts& facts);

}  // namespace fxhost
