#include "host/live/LivePlugin.h"

#include <filesystem>
#include <iostream>
#include <random>
#include <system_error>

#include "host/core/base/HostError.h"
#include "platform/Platform.h"

namespace fxhost {
namespace {

// A folder of this process's own for the copies: a library is loaded once per path,
// so every build gets a new name in it.
std::string MakeCopyFolder() {
  std::random_device random;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("fxhost-live-" + std::to_string(random()));
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw HostError("cannot make " + folder.string() + " for the plug-in's copies: " + error.message());
  return folder.string();
}

}  // namespace

LivePlugin::LivePlugin(const std::string& path, const FFGLViewportStruct& viewport, GLuint framebuffer)
    : path_(path), copyFolder_(MakeCopyFolder()), viewport_(viewport), framebuffer_(framebuffer) {
  if (!platform::PathExists(path)) throw HostError("no plug-in at " + path);
  current_ = Load();
  build_ = 1;
}

LivePlugin::~LivePlugin() {
  current_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(copyFolder_, ignored);
}

std::unique_ptr<LoadedBuild> LivePlugin::Load() {
  const std::filesystem::path name = std::filesystem::path(path_).filename();
  const std::string copy =
      (std::filesystem::path(copyFolder_) / (std::to_string(++copies_) + "-" + name.string())).string();
  return std::make_unique<LoadedBuild>(path_, copy, viewport_, framebuffer_);
}

bool LivePlugin::Reload() {
  try {
    std::unique_ptr<LoadedBuild> next = Load();
    const std::vector<std::string> carried = next->TakeValuesFrom(*current_);
    current_ = std::move(next);
    error_.clear();
    ++build_;
    std::cerr << "live: build " << build_ << " of " << path_ << " runs (" << current_->Info().name
              << "); kept by name:";
    for (const std::string& value : carried) std::cerr << " " << value;
    std::cerr << "\n";
    return true;
  } catch (const std::exception& e) {
    error_ = e.what();
    std::cerr << "live: the new build does not run, the last one goes on: " << error_ << "\n";
    return false;
  }
}

}  // namespace fxhost
