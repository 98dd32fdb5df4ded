#pragma once
// A scripted live run, one timed action a line:
//
//   # comment
//   5 set Speed 2          before frame 5 is drawn (an option takes its label)
//   5 set Volume 3D 1      the name as the panel shows it: the longest run of words
//                          that names a parameter, the rest the value
//   5 set "Volume 3D" 1    or the name in double quotes
//   8 reload               before frame 8, as the R key does
//   8 wait-reload          hold frame 8 until the plug-in file changes and the
//                          window has tried the new build (60 s at most)
//   10 shot out/a.png      the whole window once frame 10 is shown
//   10 save-look a.json    the values once frame 10 is shown, as the S key saves them
//   12 quit                after frame 12 is shown
//
// Frames count from 0, as the render command's frame files do. On the real-time clock
// an action of a frame passed over runs with the first frame drawn after it.

#include <string>
#include <vector>

#include "host/core/plugin/HostInstance.h"
#include "host/core/plugin/PluginHost.h"

namespace fxhost {

struct ScriptAction {
  enum class Kind { Set, Reload, WaitReload, Shot, SaveLook, Quit };
  int frame = 0;
  Kind kind = Kind::Quit;
  std::string argument;  // Set: the name and the value as written; Shot, SaveLook: the file
  std::string where;     // "FILE:LINE" of a script's line
  // Set, Reload and WaitReload happen before the frame is drawn, the others after.
  bool BeforeFrame() const { return kind == Kind::Set || kind == Kind::Reload || kind == Kind::WaitReload; }
};

// Throws HostError naming the file and line of a line it cannot read.
std::vector<ScriptAction> ReadScript(const std::string& path);

// Sends a set line's value to the parameter it names, as --set does; a warning or an
// error names the script's file and line.
void ApplyScriptSet(const ScriptAction& set, const PluginHost& host, HostInstance& instance);

}  // namespace fxhost
