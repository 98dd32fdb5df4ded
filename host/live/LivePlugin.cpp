/*
 * Runs one build of a plug-in and swaps in newer ones without a gap. Load gives each attempt its
 * own numbered copy, and Reload replaces current_ only after the new build has loaded and taken
 * over the old one's values. A failure goes either to error_ through Show or to held_, where it
 * waits for CountHeldError.
 */
#include "host/live/LivePlugin.h"

#include <filesystem>
#include <iostream>
#include <random>
#include <system_error>

#include "host/core/base/HostError.h"
#include "host/core/plugin/PluginLog.h"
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
  // Let go before the folder is removed, since the member would otherwise outlive the body and
  // still have its library loaded from there.
  current_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(copyFolder_, ignored);
}

std::unique_ptr<LoadedBuild> LivePlugin::Load() {
  const std::filesystem::path name = std::filesystem::path(path_).filename();
  // The count rises for failed attempts too, so a name is not used twice: "1-" for the first load,
  // "2-" for the next.
  const std::string copy =
      (std::filesystem::path(copyFolder_) / (std::to_string(++copies_) + "-" + name.string())).string();
  return std::make_unique<LoadedBuild>(path_, copy, viewport_, framebuffer_);
}

bool LivePlugin::Reload(bool holdError) {
  const std::size_t logMark = PluginLogMark();
  held_ = {};
  try {
    std::unique_ptr<LoadedBuild> next = Load();
    // Both builds are alive here; an exception up to this point leaves current_, build_ and error_
    // untouched.
    const std::vector<std::string> carried = next->TakeValuesFrom(*current_);
    current_ = std::move(next);
    error_ = {};
    ++build_;
    std::cerr << "live: build " << build_ << " of " << path_ << " runs (" << current_->Info().name
              << "); kept by name:";
    for (const std::string& value : carried) std::cerr << " " << value;
    std::cerr << "\n";
    return true;
  } catch (const std::exception& e) {
    Failure failure{e.what(), e.what()};
    for (const std::string& message : PluginMessagesSince(logMark)) failure.full += "\n\n" + message;
    if (holdError)
      held_ = failure;
    else
      Show(failure);
    return false;
  }
}

// Call it only while HoldsError is true: an empty held_ would wipe the error being shown.
void LivePlugin::CountHeldError() {
  Show(held_);
  held_ = {};
}

void LivePlugin::Show(const Failure& failure) {
  error_ = failure;
  std::cerr << "live: the new build does not run, the last one goes on: " << failure.summary << "\n";
}

}  // namespace fxhost
