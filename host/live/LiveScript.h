#pragma once
// A scripted live run, one timed action a line:
//
//   # comment
//   5 set Speed 2          before frame 5 is drawn (an option takes its label)
//   8 reload               before frame 8, as the R key does
//   8 wait-reload          hold frame 8 until the plug-in file changes and the
//                          window has tried the new build (60 s at most)
//   10 shot out/a.png      the whole window once frame 10 is shown
//   12 quit                after frame 12 is shown
//
// Frames count from 0, as the render command's frame files do.

#include <string>
#include <vector>

namespace fxhost {

struct ScriptAction {
  enum class Kind { Set, Reload, WaitReload, Shot, Quit };
  int frame = 0;
  Kind kind = Kind::Quit;
  std::string argument;  // Set: "NAME=VALUE"; Shot: the file
  // Set, Reload and WaitReload happen before the frame is drawn, Shot and Quit after.
  bool BeforeFrame() const { return kind == Kind::Set || kind == Kind::Reload || kind == Kind::WaitReload; }
};

// Throws HostError naming the file and line of a line it cannot read.
std::vector<ScriptAction> ReadScript(const std::string& path);

}  // namespace fxhost
