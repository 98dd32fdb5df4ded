/*
 * Asks the plug-in its global questions through the library's call entry and turns the raw answers
 * into C++ values. Strings are copied at once, and a failed answer becomes an exception, an empty
 * optional, a zero count or a default, depending on how much the caller depends on it. StartUp
 * runs the loading sequence, and Parameters gathers the single-parameter queries into one table
 * that is kept for later calls. The other state is the initialised flag, which decides whether the
 * destructor still owes the plug-in a DEINITIALISE. The library is held by reference and must
 * outlive the host.
 */
#include "host/core/plugin/PluginHost.h"

#include <algorithm>
#include <cstring>

#include "host/core/base/HostError.h"

namespace fxhost {
namespace {

// Stops at the first NUL or at `size`: a name that fills its field has no terminator, and reading
// it as a C string would run past the end.
std::string FixedString(const char* chars, std::size_t size) {
  return std::string(chars, std::find(chars, chars + size, '\0'));
}

// Copies the characters straight away, so the result does not depend on how long the plug-in keeps
// its buffer. An empty optional means the call failed, which differs from an empty string.
std::optional<std::string> CString(const FFMixed& result) {
  if (IsFailPointer(result)) return std::nullopt;
  return std::string(static_cast<const char*>(result.PointerValue));
}

}  // namespace

PluginHost::PluginHost(const PluginLibrary& library) : library_(library) {}

PluginHost::~PluginHost() {
  if (initialised_) Deinitialise();
}

PluginInfo PluginHost::Info() const {
  const FFMixed result = library_.Call(FF_GET_INFO, 0);
  if (IsFailPointer(result)) throw HostError("GET_INFO answered no info");
  PluginInfoStruct raw;
  std::memcpy(&raw, result.PointerValue, sizeof raw);
  return PluginInfo{raw.APIMajorVersion, raw.APIMinorVersion,
                    FixedString(raw.PluginUniqueID, sizeof raw.PluginUniqueID),
                    FixedString(raw.PluginName, sizeof raw.PluginName), raw.PluginType};
}

void PluginHost::Initialise() {
  // A failure throws before the flag is set, so the destructor does not deinitialise a plug-in
  // that never started.
  if (library_.Call(FF_INITIALISE_V2, 0).UIntValue != FF_SUCCESS)
    throw HostError("INITIALISE_V2 failed");
  initialised_ = true;
}

FFResult PluginHost::Deinitialise() {
  // Cleared before the call and whatever it answers, so the destructor does not repeat a
  // DEINITIALISE that failed.
  initialised_ = false;
  return library_.Call(FF_DEINITIALISE, 0).UIntValue;
}

PluginInfo PluginHost::StartUp() {
  const PluginInfo info = Info();
  Initialise();
  // The answers of these calls are dropped: they are made so that the plug-in sees the sequence,
  // and Parameters also fills the cache.
  Extended();
  Caps();
  Parameters();
  return info;
}

ExtendedInfo PluginHost::Extended() const {
  const FFMixed result = library_.Call(FF_GET_EXTENDED_INFO, 0);
  if (IsFailPointer(result)) return {};
  PluginExtendedInfoStruct raw;
  std::memcpy(&raw, result.PointerValue, sizeof raw);
  // Either pointer may be null, and a std::string must not be built from one.
  return ExtendedInfo{raw.PluginMajorVersion, raw.PluginMinorVersion,
                      raw.Description ? raw.Description : "", raw.About ? raw.About : ""};
}

FFUInt32 PluginHost::Capability(FFUInt32 code) const {
  return library_.Call(FF_GET_PLUGIN_CAPS, code).UIntValue;
}

PluginCaps PluginHost::Caps() const {
  // The input counts are passed on as answered, while the two switches are true only for FF_TRUE,
  // so a failed query reads as not supported.
  return PluginCaps{Capability(FF_CAP_MINIMUM_INPUT_FRAMES), Capability(FF_CAP_MAXIMUM_INPUT_FRAMES),
                    Capability(FF_CAP_SET_TIME) == FF_TRUE,
                    Capability(FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION) == FF_TRUE};
}

FFUInt32 PluginHost::ParameterCount() const {
  const FFUInt32 count = library_.Call(FF_GET_NUM_PARAMETERS, 0).UIntValue;
  // FF_FAIL taken as a count would send the loop in Parameters through indexes that do not exist.
  return count == FF_FAIL ? 0 : count;
}

std::optional<std::string> PluginHost::ParameterName(FFUInt32 index) const {
  return CString(library_.Call(FF_GET_PARAMETER_NAME, index));
}

FFUInt32 PluginHost::ParameterType(FFUInt32 index) const {
  return library_.Call(FF_GET_PARAMETER_TYPE, index).UIntValue;
}

float PluginHost::ParameterDefault(FFUInt32 index) const {
  // The answer carries the float's bit pattern in an integer, so it is reinterpreted and not
  // converted: 1.0 arrives as 0x3F800000, which a cast would turn into 1065353216.
  return BitsToFloat(library_.Call(FF_GET_PARAMETER_DEFAULT, index).UIntValue);
}

std::optional<std::string> PluginHost::ParameterDefaultText(FFUInt32 index) const {
  return CString(library_.Call(FF_GET_PARAMETER_DEFAULT, index));
}

std::vector<std::string> PluginHost::FileExtensions(FFUInt32 index) const {
  const FFUInt32 count = library_.Call(FF_GET_NUM_FILE_PARAMETER_EXTENSIONS, index).UIntValue;
  std::vector<std::string> extensions;
  if (count == FF_FAIL) return extensions;
  for (FFUInt32 e = 0; e < count; ++e) {
    GetFileParamExtensionStruct request{index, e};
    // A failed extension is kept as an empty string, so the list has as many entries as the
    // plug-in announced.
    extensions.push_back(CString(library_.CallPointer(FF_GET_FILE_PARAMETER_EXTENSION, &request)).value_or(""));
  }
  return extensions;
}

std::optional<RangeStruct> PluginHost::ParameterRange(FFUInt32 index) const {
  // Filled with 0 to 1 beforehand, so a plug-in that reports success without writing leaves a
  // usable range.
  GetRangeStruct range{index, {0.0f, 1.0f}};
  if (library_.CallPointer(FF_GET_RANGE, &range).UIntValue != FF_SUCCESS) return std::nullopt;
  return range.range;
}

std::string PluginHost::ReadString(FFUInt32 code, FFUInt32 index, void* instance) const {
  char buffer[256] = {};
  // The plug-in is told one byte less than the buffer holds, so the last zero stays in place even
  // if it fills all 255 without a terminator.
  GetStringStruct request{index, buffer, sizeof buffer - 1};
  if (library_.CallPointer(code, &request, instance).UIntValue != FF_SUCCESS) return {};
  return buffer;
}

std::string PluginHost::ParameterGroup(FFUInt32 index) const {
  return ReadString(FF_GET_PARAM_GROUP, index, nullptr);
}

std::string PluginHost::ParameterDisplayName(FFUInt32 index, void* instance) const {
  return ReadString(FF_GET_PARAM_DISPLAY_NAME, index, instance);
}

bool PluginHost::ParameterVisible(FFUInt32 index) const {
  // Anything but FF_FALSE counts as visible, a failure included, so a plug-in that does not handle
  // the query keeps its parameters shown.
  return library_.Call(FF_GET_PARAMETER_VISIBILITY, index).UIntValue != FF_FALSE;
}

FFUInt32 PluginHost::ElementCount(FFUInt32 index) const {
  const FFUInt32 count = library_.Call(FF_GET_NUM_PARAMETER_ELEMENTS, index).UIntValue;
  return count == FF_FAIL ? 0 : count;
}

std::optional<std::string> PluginHost::ElementName(FFUInt32 index, FFUInt32 element) const {
  GetParameterElementNameStruct request{index, element};
  return CString(library_.CallPointer(FF_GET_PARAMETER_ELEMENT_NAME, &request));
}

float PluginHost::ElementValue(FFUInt32 index, FFUInt32 element) const {
  GetParameterElementNameStruct request{index, element};
  return BitsToFloat(library_.CallPointer(FF_GET_PARAMETER_ELEMENT_VALUE, &request).UIntValue);
}

// The table is built aside and stored only when complete, so an exception midway leaves the cache
// empty and the next call starts afresh. The cache is not cleared afterwards, so the reference and
// pointers into the table hold for the host's lifetime.
const std::vector<ParameterInfo>& PluginHost::Parameters() const {
  if (parameters_) return *parameters_;
  std::vector<ParameterInfo> table;
  const FFUInt32 count = ParameterCount();
  for (FFUInt32 i = 0; i < count; ++i) {
    ParameterInfo p;
    p.index = i;
    p.name = ParameterName(i).value_or("");
    p.displayName = ParameterDisplayName(i);
    p.group = ParameterGroup(i);
    p.type = ParameterType(i);
    // The type has to be known first: the same query answers a char pointer for text and file
    // parameters and float bits for the others.
    if (CarriesText(p.type)) p.defaultText = ParameterDefaultText(i).value_or("");
    else p.defaultValue = ParameterDefault(i);
    if (p.type == FF_TYPE_FILE) p.extensions = FileExtensions(i);
    // Asked for every type; without an answer the parameter keeps ParameterInfo's range of 0 to 1.
    if (auto range = ParameterRange(i)) {
      p.min = range->min;
      p.max = range->max;
    }
    p.visible = ParameterVisible(i);
    if (p.type == FF_TYPE_OPTION) {
      const FFUInt32 elements = ElementCount(i);
      // An element without a name keeps its place and value under an empty label.
      for (FFUInt32 e = 0; e < elements; ++e)
        p.elements.push_back({ElementName(i, e).value_or(""), ElementValue(i, e)});
    }
    table.push_back(std::move(p));
  }
  parameters_ = std::move(table);
  return *parameters_;
}

// Matches the registered name exactly, not the shown one. The first call may query the whole
// table.
FFUInt32 PluginHost::ParameterIndex(const std::string& name) const {
  for (const ParameterInfo& p : Parameters())
    if (p.name == name) return p.index;
  throw HostError("the plug-in has no parameter called \"" + name + "\"");
}

// Parameters without a group count as a group with an empty name, so the groups "", "Look", ""
// give "" and "Look".
std::vector<std::string> ParameterGroups(const std::vector<ParameterInfo>& table) {
  std::vector<std::string> groups;
  for (const ParameterInfo& p : table)
    if (std::find(groups.begin(), groups.end(), p.group) == groups.end()) groups.push_back(p.group);
  return groups;
}

// Answers string literals and never null, so callers need not free or check the result; a type not
// listed gives "unknown".
const char* ParameterTypeName(FFUInt32 type) {
  switch (type) {
    case FF_TYPE_BOOLEAN: return "boolean";
    case FF_TYPE_EVENT: return "event";
    case FF_TYPE_RED: return "red";
    case FF_TYPE_GREEN: return "green";
    case FF_TYPE_BLUE: return "blue";
    case FF_TYPE_XPOS: return "x";
    case FF_TYPE_YPOS: return "y";
    case FF_TYPE_STANDARD: return "standard";
    case FF_TYPE_OPTION: return "option";
    case FF_TYPE_BUFFER: return "buffer";
    case FF_TYPE_INTEGER: return "integer";
    case FF_TYPE_FILE: return "file";
    case FF_TYPE_TEXT: return "text";
    case FF_TYPE_HUE: return "hue";
    case FF_TYPE_SATURATION: return "saturation";
    case FF_TYPE_BRIGHTNESS: return "brightness";
    case FF_TYPE_ALPHA: return "alpha";
    default: return "unknown";
  }
}

const char* PluginTypeName(FFUInt32 type) {
  switch (type) {
    case FF_EFFECT: return "effect";
    case FF_SOURCE: return "source";
    case FF_MIXER: return "mixer";
    default: return "unknown";
  }
}

}  // namespace fxhost
