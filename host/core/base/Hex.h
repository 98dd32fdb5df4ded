#pragma once
// Codes and results as a reader of the protocol writes them: 0x followed by hex digits.

#include <cstdint>
#include <string>

namespace fxhost {

std::string Hex(std::uint32_t value);

}  // namespace fxhost
