/*
 * Builds wider values from single bytes, so input that ends midway leaves the upper bytes zero.
 */
#include "fuzz/ByteReader.h"

namespace fxfuzz {

std::uint32_t ByteReader::Word() {
  std::uint32_t value = 0;
  for (int shift = 0; shift < 32; shift += 8) value |= std::uint32_t{Byte()} << shift;
  return value;
}

std::uint64_t ByteReader::LongWord() {
  // Read in its own statement, because the operands of | may be evaluated in either order.
  const std::uint64_t low = Word();
  return low | std::uint64_t{Word()} << 32;
}

}  // namespace fxfuzz
