#pragma once
// The global (instance-less) side of a plug-in, as a host reads it: info, caps,
// initialise, and the parameter table.

#include <optional>
#include <string>
#include <vector>

#include "ffgl/FFGL.h"
#include "host/core/plugin/PluginLibrary.h"

namespace fxhost {

struct PluginInfo {
  FFUInt32 apiMajor = 0, apiMinor = 0;
  std::string id;    // up to 4 chars
  std::string name;  // up to 16 chars
  FFUInt32 type = 0;
};

struct ExtendedInfo {
  FFUInt32 versionMajor = 0, versionMinor = 0;
  std::string description, about;
};

struct PluginCaps {
  FFUInt32 minInputs = 0, maxInputs = 0;
  bool setTime = false, topLeftTextures = false;
};

struct OptionElement {
  std::string name;
  float value = 0;
};

struct ParameterInfo {
  FFUInt32 index = 0;
  std::string name, displayName, group;
  FFUInt32 type = 0;
  float defaultValue = 0, min = 0, max = 1;
  bool visible = true;
  std::vector<OptionElement> elements;  // option parameters only
  std::string defaultText;              // text and file parameters only
  std::vector<std::string> extensions;  // file parameters only, without the dot
};

class PluginHost {
 public:
  explicit PluginHost(const PluginLibrary& library);
  ~PluginHost();  // DEINITIALISE if Initialise succeeded and Deinitialise was not called
  PluginHost(const PluginHost&) = delete;
  PluginHost& operator=(const PluginHost&) = delete;

  const PluginLibrary& Library() const { return library_; }

  PluginInfo Info() const;  // throws HostError on a NULL answer
  void Initialise();        // throws HostError on FF_FAIL
  FFResult Deinitialise();
  // Forgets the plug-in without DEINITIALISE, as a host that crashes or unloads it
  // carelessly does: the destructor then calls nothing.
  void Abandon() { initialised_ = false; }
  // The calls a host makes on loading, in its order: GET_INFO, INITIALISE_V2, then the
  // extended info, the caps and the parameter table. Answers the info.
  PluginInfo StartUp();
  ExtendedInfo Extended() const;
  FFUInt32 Capability(FFUInt32 code) const;
  PluginCaps Caps() const;

  FFUInt32 ParameterCount() const;
  std::optional<std::string> ParameterName(FFUInt32 index) const;
  FFUInt32 ParameterType(FFUInt32 index) const;
  float ParameterDefault(FFUInt32 index) const;
  // GET_PARAMETER_DEFAULT of a text or file parameter, which answers a char pointer.
  std::optional<std::string> ParameterDefaultText(FFUInt32 index) const;
  // GET_NUM_FILE_PARAMETER_EXTENSIONS and GET_FILE_PARAMETER_EXTENSION.
  std::vector<std::string> FileExtensions(FFUInt32 index) const;
  std::optional<RangeStruct> ParameterRange(FFUInt32 index) const;
  std::string ParameterGroup(FFUInt32 index) const;
  // Display names are per instance; NULL asks for the plug-in's global answer.
  std::string ParameterDisplayName(FFUInt32 index, void* instance = nullptr) const;
  bool ParameterVisible(FFUInt32 index) const;
  FFUInt32 ElementCount(FFUInt32 index) const;
  std::optional<std::string> ElementName(FFUInt32 index, FFUInt32 element) const;
  float ElementValue(FFUInt32 index, FFUInt32 element) const;

  // The whole table, read once and cached as hosts do.
  const std::vector<ParameterInfo>& Parameters() const;
  // Index of the parameter called `name`; throws HostError for an unknown name.
  FFUInt32 ParameterIndex(const std::string& name) const;

 private:
  std::string ReadString(FFUInt32 code, FFUInt32 index, void* instance) const;

  const PluginLibrary& library_;
  bool initialised_ = false;
  mutable std::optional<std::vector<ParameterInfo>> parameters_;
};

// The group names the parameters carry, each once, in the order of its first parameter.
std::vector<std::string> ParameterGroups(const std::vector<ParameterInfo>& table);

const char* ParameterTypeName(FFUInt32 type);
const char* PluginTypeName(FFUInt32 type);

}  // namespace fxhost
