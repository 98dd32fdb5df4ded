#pragma once
// The address range a loaded library occupies, kept reserved once it is unloaded.
// libFuzzer reads and clears the coverage counters of every instrumented module it
// has seen after every input, whether the module is still loaded or not; were the
// range of an unloaded plug-in handed out again, those writes would land in the
// memory of whoever got it. Reserved and zeroed, they land in memory of their own,
// where no code runs that counts. (Linux, as the fuzzer.)

#include <cstddef>

namespace fxfuzz {

class UnloadedRange {
 public:
  // The range of the loaded library that holds `address`.
  explicit UnloadedRange(const void* address);

  // After the unload: maps zeroed memory over the whole range, before anything else
  // can. A harness fault when something was mapped there first.
  void Reserve() const;

 private:
  char* start_ = nullptr;
  std::size_t length_ = 0;
};

}  // namespace fxfuzz
