/*
 * Builds the candidate list under a mutex on first use and hands out a reference to that one
 * shared list. Folders are not tested for existence here.
 */
#include "diagnostics/SettingsFolders.h"

#include <initializer_list>
#include <mutex>
#include <optional>

#include "platform/Platform.h"

namespace diagnostics {
namespace {

// Instances on several host threads look the list up; it is made once.
struct Candidates {
  std::mutex mutex;
  bool documentsLookedUp = false;
  std::optional<std::string> documents;
  std::vector<std::string> folders;
};

Candidates& ProcessCandidates() {
  static Candidates candidates;
  return candidates;
}

// Appends each name after a separator, then a final one, so callers can add a file name directly:
// "/home/u" with "Documents" and "VobFX" gives "/home/u/Documents/VobFX/".
std::string Folder(const std::string& base, std::initializer_list<const char*> names) {
  const char separator = platform::PathSeparator();
  std::string folder = base;
  for (const char* name : names) (folder += separator) += name;
  return folder += separator;
}

}  // namespace

const std::vector<std::string>& SettingsFolderCandidates() {
  Candidates& c = ProcessCandidates();
  const std::lock_guard<std::mutex> lock(c.mutex);
  // A filled list is not changed again outside the test reset, so the returned reference stays
  // usable after the lock is released.
  if (!c.folders.empty()) return c.folders;
  if (!c.documentsLookedUp) {
    c.documents = platform::DocumentsFolder();
    // Kept apart from the optional so that a failed lookup is remembered too.
    c.documentsLookedUp = true;
  }
  if (c.documents) c.folders.push_back(Folder(*c.documents, {"VobFX"}));
  for (const char* variable : {"OneDrive", "USERPROFILE", "PUBLIC"}) {
    if (const std::optional<std::string> base = platform::GetEnv(variable))
      c.folders.push_back(Folder(*base, {"Documents", "VobFX"}));
  }
  return c.folders;
}

// References handed out earlier stay valid but then show an empty list.
void ForgetSettingsFoldersForTesting() {
  Candidates& c = ProcessCandidates();
  const std::lock_guard<std::mutex> lock(c.mutex);
  c.documentsLookedUp = false;
  c.documents.reset();
  c.folders.clear();
}

}  // namespace diagnostics
