/*
 * Picks by function code whether an answer points to a struct or a text and reads that memory into
 * a volatile sum; the answer to a code not listed is never followed.
 */
#include "fuzz/ResultReader.h"

#include <cstring>

#include "host/core/plugin/PluginLibrary.h"

namespace fxfuzz {
namespace {

volatile std::size_t sink = 0;  // keeps the reads from being optimised away

void ReadText(const char* text) {
  // A null text is skipped, so a struct may leave a description out.
  if (text) sink = sink + std::strlen(text);
}

template <class T>
T ReadStruct(const void* pointer) {
  // Copying the bytes touches the whole struct, padding included, and asks no alignment of the
  // pointer.
  T copy;
  std::memcpy(&copy, pointer, sizeof copy);
  return copy;
}

}  // namespace

void ReadAsHost(FFUInt32 code, const FFMixed& result) {
  if (fxhost::IsFailPointer(result)) return;
  switch (code) {
    case FF_GET_INFO:
      sink = sink + ReadStruct<PluginInfoStruct>(result.PointerValue).PluginType;
      break;
    case FF_GET_EXTENDED_INFO: {
      const auto info = ReadStruct<PluginExtendedInfoStruct>(result.PointerValue);
      ReadText(info.Description);
      ReadText(info.About);
      break;
    }
    case FF_GET_PARAMETER_NAME: case FF_GET_PARAMETER_DISPLAY: case FF_GET_PLUGIN_SHORT_NAME:
    case FF_GET_PARAMETER_ELEMENT_NAME:
      ReadText(static_cast<const char*>(result.PointerValue));
      break;
    default: break;
  }
}

}  // namespace fxfuzz
