/*
 * Compares a module's last write time with that of the newest source under the folder named on the
 * first line of its sources file. NewestSource walks that folder, and StaleModuleWarning speaks up
 * only when a source is strictly newer. A missing record, module or folder gives no warning.
 */
#include "host/core/plugin/ModuleAge.h"

#include <array>
#include <fstream>
#include <filesystem>
#include <system_error>

namespace fxhost {
namespace {

namespace fs = std::filesystem;

// Endings are compared with their case, so "a.GLSL" does not count. CMakeLists.txt is matched by
// its whole name, which leaves other .txt files out.
bool IsSource(const fs::path& file) {
  static const std::array<const char*, 9> kEndings = {".glsl", ".frag", ".vert", ".h", ".hpp", ".c", ".cc", ".cpp", ".cxx"};
  if (file.filename() == "CMakeLists.txt") return true;
  const std::string ending = file.extension().string();
  for (const char* e : kEndings)
    if (ending == e) return true;
  return false;
}

// A build folder (configured by CMake) holds outputs, newer than any module built
// before them, and no sources; a hidden folder is a tool's.
bool SkippedFolder(const fs::path& folder) {
  std::error_code ignored;
  return folder.filename().string().rfind('.', 0) == 0 || fs::exists(folder / "CMakeCache.txt", ignored);
}

// Starts at the earliest time, so a folder without sources never makes a module look old.
struct Newest {
  fs::path file;
  fs::file_time_type time = fs::file_time_type::min();
};

Newest NewestSource(const fs::path& folder) {
  Newest newest;
  std::error_code error;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_directory(error)) {
      // Has to happen before the iterator moves on, which is when it would enter the folder.
      if (SkippedFolder(it->path())) it.disable_recursion_pending();
      continue;
    }
    if (!IsSource(it->path())) continue;
    const fs::file_time_type time = it->last_write_time(error);
    // A file whose time cannot be read is passed over without ending the walk, since increment
    // resets `error` before the loop tests it.
    if (!error && time > newest.time) newest = {it->path(), time};
  }
  return newest;
}

}  // namespace

std::string ModuleSourcesFile(const std::string& modulePath) { return modulePath + ".sources"; }

std::optional<std::string> StaleModuleWarning(const std::string& modulePath) {
  std::ifstream record(ModuleSourcesFile(modulePath));
  std::string folder;
  if (!std::getline(record, folder) || folder.empty()) return std::nullopt;
  std::error_code error;
  const fs::file_time_type built = fs::last_write_time(modulePath, error);
  if (error || !fs::is_directory(folder, error)) return std::nullopt;
  const Newest newest = NewestSource(folder);
  if (newest.time <= built) return std::nullopt;
  return modulePath + " is older than " + newest.file.string() +
         ": it was not built again since that changed (did the last build fail?), so this runs the build before";
}

}  // namespace fxhost
