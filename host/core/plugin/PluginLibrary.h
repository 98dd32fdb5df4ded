#pragma once
// A loaded FFGL plug-in module: its plugMain, and the raw call every typed helper uses.

#include <string>

#include "ffgl/FFGL.h"
#include "platform/Platform.h"

namespace fxhost {

class PluginLibrary {
 public:
  // Loads the module and resolves plugMain; hands SetLogCallback, when exported,
  // PluginLogCallback (PluginLog.h). Throws HostError.
  explicit PluginLibrary(const std::string& path);
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  const std::string& Path() const { return path_; }
  bool HasLogCallback() const { return hasLogCallback_; }
  // Where plugMain lies: after the module is unloaded, no loaded library holds it
  // (platform::AddressInLoadedLibrary).
  const void* EntryAddress() const { return entry_; }

  // Another function the module exports by `name`; nullptr when it has none.
  void* Symbol(const char* name) const { return platform::FindSymbol(handle_, name); }

  // plugMain as it is; the 8 input bytes are zeroed before the value goes in.
  FFMixed Call(FFUInt32 code, FFUInt32 value, void* instance = nullptr) const;
  FFMixed CallPointer(FFUInt32 code, const void* pointer, void* instance = nullptr) const;

 private:
  std::string path_;
  platform::LibraryHandle handle_ = nullptr;
  FFPlugMainFunc plugMain_ = nullptr;
  const void* entry_ = nullptr;
  bool hasLogCallback_ = false;
};

// A pointer result that is NULL or the 0xFFFFFFFF failure value.
bool IsFailPointer(const FFMixed& result);

}  // namespace fxhost
