/*
 * Paths are noted before anything is written to them, and the destructor deletes what was noted
 * unless the render was kept. Removal errors are swallowed there, since a destructor must not
 * throw.
 */
#include "host/render/OutputGuard.h"

#include "host/core/base/HostError.h"

namespace fxhost {

OutputGuard::~OutputGuard() {
  if (kept_) return;
  std::error_code ignored;
  for (const std::filesystem::path& file : files_) std::filesystem::remove(file, ignored);
  if (!madeFolder_.empty()) std::filesystem::remove_all(madeFolder_, ignored);
}

void OutputGuard::MakeFolder(const std::filesystem::path& folder) {
  std::filesystem::path outermost;
  // With only /a present, /a/b/c is walked upwards to /a/b, which becomes outermost; an existing
  // folder leaves it empty.
  for (std::filesystem::path p = std::filesystem::absolute(folder); !std::filesystem::exists(p) && p != p.parent_path();
       p = p.parent_path())
    outermost = p;
  if (madeFolder_.empty()) madeFolder_ = outermost;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder))
    throw HostError("cannot create the folder " + folder.string() + ": " +
                    (error ? error.message() : "a file of that name is in the way"));
}

void OutputGuard::Claim(const std::filesystem::path& file) { files_.push_back(file); }

}  // namespace fxhost
