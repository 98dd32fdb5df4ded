#pragma once
// Where the user's diagnostics settings and logs live: an ordered list of candidate
// folders, each ending in the path separator, built on first use and then kept
// for the life of the process (all instances share it; they run on one thread).
//
//   1. Documents/VobFX/                   (the shell's Documents folder on Windows,
//                                          $HOME/Documents elsewhere)
//   2. $OneDrive/Documents/VobFX/
//   3. $USERPROFILE/Documents/VobFX/
//   4. $PUBLIC/Documents/VobFX/
//
// An entry is missing when its folder or variable is unknown. A list that comes
// out empty is built again at the next use; the Documents lookup is made once.

#include <string>
#include <vector>

namespace diagnostics {

const std::vector<std::string>& SettingsFolderCandidates();

// Forgets the list and the Documents lookup, so a test can change the environment.
void ForgetSettingsFoldersForTesting();

}  // namespace diagnostics
