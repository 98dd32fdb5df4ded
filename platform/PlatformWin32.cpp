#include "platform/Platform.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <sys/stat.h>

#include <cstdlib>
#include <vector>

namespace platform {

void WriteLog(const std::string& text) {
  std::string line = text;
  if (line.empty() || line.back() != '\n') line += '\n';
  OutputDebugStringA(line.c_str());
}

std::optional<std::string> GetEnv(const char* name) {
  SetLastError(ERROR_SUCCESS);
  DWORD size = GetEnvironmentVariableA(name, nullptr, 0);
  if (size == 0) {
    if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return std::string();  // defined, but empty
  }
  std::vector<char> buffer(size);
  DWORD written = GetEnvironmentVariableA(name, buffer.data(), size);
  if (written >= size) return std::nullopt;
  return std::string(buffer.data(), written);
}

// The process block, which GetEnv above (in every module) reads.
void SetEnv(const char* name, const char* value) { SetEnvironmentVariableA(name, value); }

void UnsetEnv(const char* name) { SetEnvironmentVariableA(name, nullptr); }

double MonotonicSeconds() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

namespace {

// UTF-8 first; text that is not valid UTF-8 (an environment value in the ANSI code
// page, say) is read in the ANSI code page instead.
std::wstring WidePath(const std::string& path) {
  if (path.empty()) return std::wstring();
  const int length = static_cast<int>(path.size());
  UINT codePage = CP_UTF8;
  DWORD flags = MB_ERR_INVALID_CHARS;
  int wideLength = MultiByteToWideChar(codePage, flags, path.data(), length, nullptr, 0);
  if (wideLength <= 0) {
    codePage = CP_ACP;
    flags = 0;
    wideLength = MultiByteToWideChar(codePage, flags, path.data(), length, nullptr, 0);
    if (wideLength <= 0) return std::wstring();
  }
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  MultiByteToWideChar(codePage, flags, path.data(), length, wide.data(), wideLength);
  return wide;
}

std::string Utf8(const wchar_t* wide) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1) return std::string();
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), length, nullptr, nullptr);
  text.pop_back();  // the terminating NUL
  return text;
}

using SHGetFolderPathWFunction = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPWSTR);

// shell32 is loaded and searched at most once per process.
SHGetFolderPathWFunction FolderPathFunction() {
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
  const std::wstring wide = WidePath(path);
  struct _stat64 info;
  return !wide.empty() && _wstat64(wide.c_str(), &info) == 0;
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
  const std::wstring wide = WidePath(path);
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

}  // namespace platform
