/*
 * Loads a plug-in module, finds its entry point and passes function codes to it. The constructor
 * either leaves plugMain_ set or throws, so the two call methods use it unchecked. Answers go back
 * raw, and the caller tests them in the form its code uses, with IsFailPointer for pointers.
 */
#include "host/core/plugin/PluginLibrary.h"

#include "host/core/base/HostError.h"
#include "host/core/plugin/PluginLog.h"

namespace fxhost {

PluginLibrary::PluginLibrary(const std::string& path) : path_(path) {
  std::string error;
  handle_ = platform::OpenLibrary(path, &error);
  if (!handle_) throw HostError("cannot load " + path + ": " + error);
  void* const entry = platform::FindSymbol(handle_, "plugMain");
  entry_ = entry;
  plugMain_ = reinterpret_cast<FFPlugMainFunc>(entry);
  if (!plugMain_) {
    // A constructor that throws gets no destructor call, so the module is closed here.
    platform::CloseLibrary(handle_);
    throw HostError(path + " exports no plugMain");
  }
  auto setLogCallback =
      reinterpret_cast<FFSetLogCallbackFunc>(platform::FindSymbol(handle_, "SetLogCallback"));
  hasLogCallback_ = setLogCallback != nullptr;
  // Done before the first plugMain call, so messages from that call on are caught.
  if (setLogCallback) setLogCallback(&PluginLogCallback);
}

PluginLibrary::~PluginLibrary() { platform::CloseLibrary(handle_); }

FFMixed PluginLibrary::Call(FFUInt32 code, FFUInt32 value, void* instance) const {
  FFMixed input;
  // An integer fills only part of the union; a plug-in that reads all of it would otherwise see
  // leftover stack bytes.
  input.PointerValue = nullptr;
  input.UIntValue = value;
  return plugMain_(code, input, instance);
}

FFMixed PluginLibrary::CallPointer(FFUInt32 code, const void* pointer, void* instance) const {
  FFMixed input;
  // Some codes write through this pointer, as FF_GET_RANGE does, so the object behind it must not
  // itself be const.
  input.PointerValue = const_cast<void*>(pointer);
  return plugMain_(code, input, instance);
}

bool IsFailPointer(const FFMixed& result) {
  const auto value = reinterpret_cast<std::uintptr_t>(result.PointerValue);
  return value == 0 || value == FF_FAIL_POINTER;
}

}  // namespace fxhost
