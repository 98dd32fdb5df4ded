/*
 * Implements the platform functions on the C library, the dynamic loader and the window system's
 * own context query. Nearly everything is a direct call that keeps no state; only CurrentGlContext
 * remembers something, the two entry points it looks up once. Lookups that fail answer with an
 * empty optional, a null pointer or false, and OpenLibrary can add the loader's message.
 */
#include "platform/Platform.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace platform {

void WriteLog(const std::string& text) {
  std::fputs(text.c_str(), stderr);
  if (text.empty() || text.back() != '\n') std::fputc('\n', stderr);
}

std::optional<std::string> GetEnv(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

void SetEnv(const char* name, const char* value) { setenv(name, value, 1); }

void UnsetEnv(const char* name) { unsetenv(name); }

double MonotonicSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

namespace {

using GetCurrentContext = void* (*)();

// Looked up in the process rather than linked: a host speaks EGL or GLX and may
// have loaded its library privately, so the plug-in depends on neither.
GetCurrentContext FindGetCurrent(const char* library, const char* function) {
  if (void* found = dlsym(RTLD_DEFAULT, function)) return reinterpret_cast<GetCurrentContext>(found);
  // Reached when the global search misses, as it does for a library opened with RTLD_LOCAL.
  // RTLD_NOLOAD yields a handle only if the library is already in the process, so asking never
  // loads one.
  void* loaded = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
  if (!loaded) return nullptr;
  void* found = dlsym(loaded, function);
  dlclose(loaded);  // only drops the count dlopen added: the library stays
  return reinterpret_cast<GetCurrentContext>(found);
}

}  // namespace

const void* CurrentGlContext() {
  // Both lookups happen on the first call and their results are kept, null included, so the host's
  // library has to be loaded by then.
  static const GetCurrentContext egl = FindGetCurrent("libEGL.so.1", "eglGetCurrentContext");
  static const GetCurrentContext glx = FindGetCurrent("libGLX.so.0", "glXGetCurrentContext");
  // No current EGL context still leaves GLX to be asked, which matters in a process that has both.
  if (egl)
    if (const void* context = egl()) return context;
  return glx ? glx() : nullptr;
}

char PathSeparator() { return '/'; }

std::optional<std::string> DocumentsFolder() {
  const std::optional<std::string> home = GetEnv("HOME");
  // An empty HOME would otherwise produce "/Documents" at the file system's root.
  if (!home || home->empty()) return std::nullopt;
  return *home + "/Documents";
}

bool PathExists(const std::string& path) {
  struct stat info;
  return !path.empty() && stat(path.c_str(), &info) == 0;
}

std::FILE* OpenFile(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

LibraryHandle OpenLibrary(const std::string& path, std::string* error) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle && error) *error = dlerror();
  return handle;
}

void* FindSymbol(LibraryHandle library, const char* name) {
  return library ? dlsym(library, name) : nullptr;
}

void CloseLibrary(LibraryHandle library) {
  if (library) dlclose(library);
}

bool AddressInLoadedLibrary(const void* address) {
  Dl_info info;
  return dladdr(address, &info) != 0;
}

}  // namespace platform
