/*
 * Implements the platform functions on the Win32 API. Text comes in as narrow strings, passes
 * through WideText before the wide-character calls for the environment and for files, and comes
 * back through Utf8. Both helpers answer a failed conversion with an empty string, so their
 * callers treat empty as failure where an empty value makes no sense, as for a path. The shell's
 * folder function is the one thing looked up at run time and kept.
 */
#include "platform/Platform.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <sys/stat.h>

#include <cstdlib>
#include <vector>

namespace platform {

namespace {

// UTF-8 first; text that is not valid UTF-8 is read in the ANSI code page instead.
std::wstring WideText(const std::string& text) {
  // MultiByteToWideChar rejects a length of zero, so empty text has to leave before the calls
  // below.
  if (text.empty()) return std::wstring();
  const int length = static_cast<int>(text.size());
  UINT codePage = CP_UTF8;
  // Makes malformed UTF-8 fail the call; without this flag bad bytes would be replaced silently
  // and the ANSI fallback would never run.
  DWORD flags = MB_ERR_INVALID_CHARS;
  int wideLength = MultiByteToWideChar(codePage, flags, text.data(), length, nullptr, 0);
  if (wideLength <= 0) {
    codePage = CP_ACP;
    flags = 0;
    wideLength = MultiByteToWideChar(codePage, flags, text.data(), length, nullptr, 0);
    if (wideLength <= 0) return std::wstring();
  }
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  // Has to use the same code page and flags as the measuring call, or the length may not fit. The
  // two UTF-8 bytes C3 A9, for example, were measured as one wide character.
  MultiByteToWideChar(codePage, flags, text.data(), length, wide.data(), wideLength);
  return wide;
}

std::string Utf8(const wchar_t* wide) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  // With -1 as the input length the count includes the terminating NUL: "abc" gives 4, an empty
  // string gives 1 and a failure gives 0.
  if (length <= 1) return std::string();
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), length, nullptr, nullptr);
  text.pop_back();  // the terminating NUL
  return text;
}

}  // namespace

void WriteLog(const std::string& text) {
  std::string line = text;
  if (line.empty() || line.back() != '\n') line += '\n';
  OutputDebugStringA(line.c_str());
}

std::optional<std::string> GetEnv(const char* name) {
  const std::wstring wideName = WideText(name);
  // A size of 0 can mean an undefined variable or a failure with another cause, and only the last
  // error tells them apart, so a stale code must not linger.
  SetLastError(ERROR_SUCCESS);
  DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (size == 0) {
    if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return std::string();  // defined, but empty
  }
  std::vector<wchar_t> buffer(size);
  DWORD written = GetEnvironmentVariableW(wideName.c_str(), buffer.data(), size);
  // On success the count leaves out the NUL: "abc" has size 4 and written 3. A count of size or
  // more means the value grew between the two calls and the buffer was not filled.
  if (written >= size) return std::nullopt;
  return Utf8(buffer.data());
}

// The process block, which GetEnv above (in every module) reads.
void SetEnv(const char* name, const char* value) {
  // The C runtime keeps a separate copy of the environment for std::getenv, which this call does
  // not update.
  SetEnvironmentVariableW(WideText(name).c_str(), WideText(value).c_str());
}

// A null value deletes the variable, while a pointer to an empty string would leave it defined.
void UnsetEnv(const char* name) { SetEnvironmentVariableW(WideText(name).c_str(), nullptr); }

double MonotonicSeconds() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  // Dividing as doubles keeps the fraction: 25,000,000 ticks at 10,000,000 per second give 2.5,
  // where integers would give 2.
  return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

const void* CurrentGlContext() { return wglGetCurrentContext(); }

namespace {

using SHGetFolderPathWFunction = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPWSTR);

// shell32 is loaded and searched at most once per process.
SHGetFolderPathWFunction FolderPathFunction() {
  // The initialiser of a local static runs once even when threads race here, and a null result is
  // kept like a found one. The module is never freed, since the stored pointer leads into it.
  static const SHGetFolderPathWFunction function = []() -> SHGetFolderPathWFunction {
    HMODULE shell = LoadLibraryA("shell32.dll");
    if (!shell) return nullptr;
    return reinterpret_cast<SHGetFolderPathWFunction>(
        reinterpret_cast<void*>(GetProcAddress(shell, "SHGetFolderPathW")));
  }();
  return function;
}

}  // namespace

char PathSeparator() { return '\\'; }

std::optional<std::string> DocumentsFolder() {
  constexpr int kPersonalFolder = 5;  // CSIDL_PERSONAL
  const SHGetFolderPathWFunction getFolderPath = FolderPathFunction();
  wchar_t path[MAX_PATH] = {};
  if (!getFolderPath || FAILED(getFolderPath(nullptr, kPersonalFolder, nullptr, 0, path))) return std::nullopt;
  std::string folder = Utf8(path);
  if (folder.empty()) return std::nullopt;
  return folder;
}

bool PathExists(const std::string& path) {
  const std::wstring wide = WideText(path);
  struct _stat64 info;
  // An empty wide string stands for an empty path as well as for one that could not be converted;
  // neither reaches the file system.
  return !wide.empty() && _wstat64(wide.c_str(), &info) == 0;
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
  const std::wstring wide = WideText(path);
  // Widened character by character, which is enough because fopen modes are plain ASCII.
  const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
  return wide.empty() ? nullptr : _wfopen(wide.c_str(), wideMode.c_str());
}

LibraryHandle OpenLibrary(const std::string& path, std::string* error) {
  HMODULE module = LoadLibraryA(path.c_str());
  if (!module && error) *error = "LoadLibrary failed with error " + std::to_string(GetLastError());
  return reinterpret_cast<LibraryHandle>(module);
}

void* FindSymbol(LibraryHandle library, const char* name) {
  if (!library) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(library), name));
}

void CloseLibrary(LibraryHandle library) {
  if (library) FreeLibrary(reinterpret_cast<HMODULE>(library));
}

bool AddressInLoadedLibrary(const void* address) {
  HMODULE module = nullptr;
  // The first flag makes the second argument an address instead of a module name. The other leaves
  // the reference count alone; without it each query would itself keep the library loaded.
  return GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCSTR>(address), &module) != 0;
}

}  // namespace platform
