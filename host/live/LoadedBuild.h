#pragma once
// One build of the plug-in as the live window runs it: a private copy of the file
// (so a rebuild can always write the original, and on Windows a loaded DLL is
// locked), the library loaded from it, its host side and one instance.

#include <memory>
#include <string>
#include <vector>

#include "host/core/plugin/HostInstance.h"
#include "host/core/plugin/ParameterRules.h"
#include "host/core/plugin/ParameterVisibility.h"
#include "host/core/plugin/PluginHost.h"
#include "host/core/plugin/PluginLibrary.h"

namespace fxhost {

class LoadedBuild {
 public:
  // Copies `path` to `copyPath`, loads the copy, starts the plug-in up and makes an
  // instance with `viewport` and `framebuffer`, the GL context current. Throws
  // HostError (and leaves no copy behind) when any step fails.
  LoadedBuild(const std::string& path, const std::string& copyPath, const FFGLViewportStruct& viewport,
              GLuint framebuffer);
  // The members go in reverse order: the instance is released, the plug-in
  // deinitialised (by PluginHost), the library unloaded and the copy deleted.
  ~LoadedBuild() = default;
  LoadedBuild(const LoadedBuild&) = delete;
  LoadedBuild& operator=(const LoadedBuild&) = delete;

  const PluginHost& Host() const { return *host_; }
  HostInstance& Instance() { return *instance_; }
  const PluginInfo& Info() const { return info_; }
  // The plug-in's rules, read once on loading, and its instance's visibility as the
  // panel last polled it.
  const std::vector<ParameterRule>& Rules() const { return rules_; }
  ParameterVisibility& Visibility() { return visibility_; }

  // Sets each parameter this build shares by name with `from` to the value it has
  // there; answers "NAME=VALUE" for each, the value as this build now holds it.
  std::vector<std::string> TakeValuesFrom(const LoadedBuild& from);

 private:
  // Deletes the copy when it goes, after everything that uses it.
  struct CopiedFile {
    CopiedFile(const std::string& from, const std::string& to);
    ~CopiedFile();
    CopiedFile(const CopiedFile&) = delete;
    CopiedFile& operator=(const CopiedFile&) = delete;
    std::string path;
  };

  CopiedFile file_;
  std::unique_ptr<PluginLibrary> library_;
  std::unique_ptr<PluginHost> host_;
  PluginInfo info_;
  std::vector<ParameterRule> rules_;
  std::unique_ptr<HostInstance> instance_;
  ParameterVisibility visibility_{0};
};

}  // namespace fxhost
