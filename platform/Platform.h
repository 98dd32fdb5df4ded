#pragma once
// Everything that differs between Windows and POSIX lives behind these few
// functions; no other file tests the operating system.

#include <cstdio>
#include <optional>
#include <string>

namespace platform {

// The plug-in's own log path: the debugger output on Windows, standard error elsewhere.
void WriteLog(const std::string& text);

// Environment variables as UTF-8 text (read through the wide-character calls on
// Windows, so values outside the ANSI code page survive). A variable defined with
// an empty value is returned as an empty string.
std::optional<std::string> GetEnv(const char* name);
// Sets (overwrites) a variable of this process's environment.
void SetEnv(const char* name, const char* value);
void UnsetEnv(const char* name);

// Seconds from an arbitrary fixed point; never goes backwards.
double MonotonicSeconds();

// The GL context current on this thread, as the window system knows it (EGL or
// GLX here, WGL on Windows); nullptr when none is current or the window system is
// not one of these. Only compared, never used: it tells apart the contexts a host
// makes, so that what lives in one context is never used in another.
const void* CurrentGlContext();

// Files. Paths are UTF-8 text; on Windows they go through the wide-character
// calls, so folders with any user name work.
char PathSeparator();
// The user's Documents folder without a trailing separator: the shell's folder on
// Windows, $HOME/Documents elsewhere. Empty when it cannot be found.
std::optional<std::string> DocumentsFolder();
// True when something (a file or a folder) exists at `path`.
bool PathExists(const std::string& path);
// std::fopen with a UTF-8 path; nullptr on failure.
std::FILE* OpenFile(const std::string& path, const char* mode);

// Collects what this process writes to its standard error stream (also what a
// loaded plug-in writes there) from construction until Finish.
class StandardErrorCapture {
 public:
  StandardErrorCapture();
  ~StandardErrorCapture();
  StandardErrorCapture(const StandardErrorCapture&) = delete;
  StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;
  // Puts the stream back and returns what was written; empty when capturing failed.
  std::string Finish();

 private:
  std::FILE* file_ = nullptr;
  int savedDescriptor_ = -1;
};

// Shared libraries, for the host side.
using LibraryHandle = void*;
LibraryHandle OpenLibrary(const std::string& path, std::string* error);
void* FindSymbol(LibraryHandle library, const char* name);
void CloseLibrary(LibraryHandle library);
// Whether `address` (a symbol a library exported) still lies in a loaded library:
// after the last CloseLibrary of its library it must not, unless the loader refused
// to unload it (glibc keeps a library with STB_GNU_UNIQUE symbols for good).
bool AddressInLoadedLibrary(const void* address);

}  // namespace platform
