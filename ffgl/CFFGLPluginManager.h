#pragma once
// Parameter metadata and input counts of a plug-in: everything a host learns
// about an instance before it renders.

#include <string>
#include <vector>

#include "ffgl/FFGL.h"

struct ParamElementInfo {
  std::string name;
  float value = 0.0f;
};

struct ParamInfo {
  std::string name;
  std::string displayName;  // empty: the host shows the name
  std::string group;
  FFUInt32 type = FF_TYPE_STANDARD;
  float defaultValue = 0.0f;
  RangeStruct range{0.0f, 1.0f};
  std::vector<ParamElementInfo> elements;  // option parameters only
  // Text and file parameters only: the default the host reads, and for a file
  // parameter the extensions it offers (without the dot, "png").
  std::string defaultText;
  std::vector<std::string> fileExtensions;
};

class CFFGLPluginManager {
 public:
  virtual ~CFFGLPluginManager() = default;

  FFUInt32 GetNumParams() const { return static_cast<FFUInt32>(params_.size()); }
  // nullptr for an index the plug-in does not have.
  const ParamInfo* GetParamInfo(FFUInt32 index) const;

  FFUInt32 GetMinInputs() const { return minInputs_; }
  FFUInt32 GetMaxInputs() const { return maxInputs_; }
  bool IsTopLeftTextureOrientationSupported() const { return topLeftSupported_; }

  // Cosmetic name the host shows; the host is not notified.
  void SetParamDisplayName(FFUInt32 index, std::string displayName);
  // The section of the host's panel the parameter is shown in.
  void SetParamGroup(FFUInt32 index, std::string group);

 protected:
  // Returns the index of the new parameter.
  FFUInt32 AddParamInfo(ParamInfo info);
  void SetMinInputs(FFUInt32 count) { minInputs_ = count; }
  void SetMaxInputs(FFUInt32 count) { maxInputs_ = count; }
  void SetTopLeftTextureOrientationSupported(bool supported) { topLeftSupported_ = supported; }

 private:
  std::vector<ParamInfo> params_;
  FFUInt32 minInputs_ = 0;
  FFUInt32 maxInputs_ = 0;
  bool topLeftSupported_ = false;
};
