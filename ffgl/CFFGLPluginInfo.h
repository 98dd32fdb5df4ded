#pragma once
// The plug-in information record and instance factory. A plug-in library
// defines exactly one static CFFGLPluginInfo; constructing it registers it.

#include <string>

#include "ffgl/FFGL.h"

class CFFGLPlugin;

using FPCREATEINSTANCEGL = FFResult(CFFGLPlugin** instance);

class CFFGLPluginInfo {
 public:
  CFFGLPluginInfo(FPCREATEINSTANCEGL* factory, const char* uniqueId, const char* name,
                  FFUInt32 apiMajor, FFUInt32 apiMinor, FFUInt32 pluginMajor,
                  FFUInt32 pluginMinor, FFUInt32 pluginType, const char* description,
                  const char* about);
  CFFGLPluginInfo(const CFFGLPluginInfo&) = delete;
  CFFGLPluginInfo& operator=(const CFFGLPluginInfo&) = delete;

  // The record registered by the library, or nullptr when it has none.
  static const CFFGLPluginInfo* Registered();

  const PluginInfoStruct* GetPluginInfo() const { return &info_; }
  const PluginExtendedInfoStruct* GetPluginExtendedInfo() const { return &extendedInfo_; }
  FFResult CreateInstance(CFFGLPlugin** instance) const { return factory_(instance); }

 private:
  FPCREATEINSTANCEGL* factory_;
  PluginInfoStruct info_{};
  PluginExtendedInfoStruct extendedInfo_{};
  std::string description_;
  std::string about_;
};
