#pragma once
// Whether a library file has been written to its end. Loading one that a linker
// is still writing can do worse than fail: the loader maps the parts the file
// does not hold yet, and touching them ends the process (SIGBUS).

#include <string>

namespace fxhost {

// Throws HostError when `path` is an ELF file that ends before the segments its
// program headers map or before its section headers; other files are left to
// the loader to judge.
void RequireWholeLibrary(const std::string& path);

}  // namespace fxhost
