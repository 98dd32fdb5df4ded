#pragma once
// Everything that differs between Windows and POSIX lives behind these few
// functions; no other file tests the operating system.

#include <optional>
#include <string>

namespace platform {

// The plug-in's own log path: the debugger output on Windows, standard error elsewhere.
void WriteLog(const std::string& text);

std::optional<std::string> GetEnv(const char* name);
// Sets (overwrites) a variable of this process's environment.
void SetEnv(const char* name, const char* value);

// Seconds from an arbitrary fixed point; never goes backwards.
double MonotonicSeconds();

// Shared libraries, for the host side.
using LibraryHandle = void*;
LibraryHandle OpenLibrary(const std::string& path, std::string* error);
void* FindSymbol(LibraryHandle library, const char* name);
void CloseLibrary(LibraryHandle library);

}  // namespace platform
