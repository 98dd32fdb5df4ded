/*
 * Fills the two structs a host reads about the plug-in, then publishes the record's own address
 * for Registered() to return.
 */
#include "ffgl/CFFGLPluginInfo.h"

#include <algorithm>
#include <cstring>

namespace {
// A function-local static is initialised on first use, so a static record can register itself
// during start-up whatever order the source files initialise in.
const CFFGLPluginInfo*& RegisteredRecord() {
  static const CFFGLPluginInfo* record = nullptr;
  return record;
}

// The standard's fixed-size text fields are not NUL-terminated: copy at most
// the field's size and leave the rest zero.
template <std::size_t N>
void CopyField(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  // With N = 4, "ABCDE" is stored as "ABCD" without a NUL, while "AB" is followed by two zeros.
  if (text) std::memcpy(field, text, std::min(N, std::strlen(text)));
}
}  // namespace

CFFGLPluginInfo::CFFGLPluginInfo(FPCREATEINSTANCEGL* factory, const char* uniqueId,
                                 const char* name, FFUInt32 apiMajor, FFUInt32 apiMinor,
                                 FFUInt32 pluginMajor, FFUInt32 pluginMinor,
                                 FFUInt32 pluginType, const char* description,
                                 const char* about)
    : factory_(factory), description_(description ? description : ""), about_(about ? about : "") {
  info_.APIMajorVersion = apiMajor;
  info_.APIMinorVersion = apiMinor;
  CopyField(info_.PluginUniqueID, uniqueId);
  CopyField(info_.PluginName, name);
  info_.PluginType = pluginType;

  extendedInfo_.PluginMajorVersion = pluginMajor;
  extendedInfo_.PluginMinorVersion = pluginMinor;
  // These pointers borrow the string members' buffers, so they are valid only while this record
  // lives.
  extendedInfo_.Description = description_.c_str();
  extendedInfo_.About = about_.c_str();
  extendedInfo_.FreeFrameExtendedDataSize = 0;
  extendedInfo_.FreeFrameExtendedDataBlock = nullptr;

  RegisteredRecord() = this;
}

const CFFGLPluginInfo* CFFGLPluginInfo::Registered() { return RegisteredRecord(); }
