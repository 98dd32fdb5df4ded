#pragma once
// The fuzzer's input read front to back as the choices of a host session. Past the
// end every read answers zero, so any input, however short, decodes to a session.

#include <cstddef>
#include <cstdint>

namespace fxfuzz {

class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool Empty() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint32_t Word();      // four bytes, little-endian
  std::uint64_t LongWord();  // eight bytes, little-endian

  // One entry of a table, chosen by the next byte.
  template <class T, std::size_t N>
  const T& Pick(const T (&table)[N]) {
    return table[Byte() % N];
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace fxfuzz
