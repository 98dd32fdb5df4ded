#pragma once
// Whether a plug-in module is older than the sources it was built from. A failed
// build (its shader check, say) writes no module and leaves the one before, which
// every command would otherwise run without a word.
//
// The build writes "<module>.sources" beside each module it links, naming the folder
// of its sources; an installed or unpacked copy of a module has no such file and is
// never judged.

#include <optional>
#include <string>

namespace fxhost {

// The sources file the build writes beside `modulePath`.
std::string ModuleSourcesFile(const std::string& modulePath);

// A sentence naming the newest source (a shader, C++ or CMake file, in the recorded
// folder or a folder under it that is not a build folder) changed after the module
// was written; none when the module is as new as its sources, or nothing says where
// they are.
std::optional<std::string> StaleModuleWarning(const std::string& modulePath);

}  // namespace fxhost
