#pragma once
// The plug-in the live window plays, and its reloads: each reload loads the file as
// it is now as a new build, hands it the running build's parameter values by name,
// and only then lets the old build go. A build that fails to load or instantiate
// leaves the running one as it was, its error kept for the window to show: what
// failed and what the plug-in logged on the way (a shader's compile errors).

#include <memory>
#include <string>

#include "host/live/LoadedBuild.h"

namespace fxhost {

class LivePlugin {
 public:
  // Loads the first build; throws HostError when it fails (there is nothing to run).
  LivePlugin(const std::string& path, const FFGLViewportStruct& viewport, GLuint framebuffer);
  ~LivePlugin();
  LivePlugin(const LivePlugin&) = delete;
  LivePlugin& operator=(const LivePlugin&) = delete;

  // True when the new build runs now; false (and Error() says why) when the old one
  // goes on. With `holdError` a failure is kept back, neither shown nor printed, for
  // a file that may still be being written: CountHeldError shows it later.
  bool Reload(bool holdError = false);
  bool HoldsError() const { return !held_.summary.empty(); }
  void CountHeldError();

  LoadedBuild& Current() { return *current_; }
  const std::string& Path() const { return path_; }
  int Build() const { return build_; }    // 1 for the first build, counting reloads that worked
  // Of the last reload that counted; empty when it worked.
  const std::string& Error() const { return error_.full; }

 private:
  struct Failure {
    std::string summary;  // what failed, with the plug-in's first error
    std::string full;     // and every message the plug-in logged meanwhile
  };

  std::unique_ptr<LoadedBuild> Load();
  void Show(const Failure& failure);

  std::string path_, copyFolder_;
  FFGLViewportStruct viewport_;
  GLuint framebuffer_;
  int build_ = 0, copies_ = 0;
  Failure error_, held_;
  std::unique_ptr<LoadedBuild> current_;
};

}  // namespace fxhost
