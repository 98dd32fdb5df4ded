/*
 * Formats a 32-bit value as unpadded uppercase hex: 255 gives 0xFF.
 */
#include "host/core/base/Hex.h"

#include <cstdio>

namespace fxhost {

std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

}  // namespace fxhost
