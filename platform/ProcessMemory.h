#pragma once
// How much memory this process holds: resident, and allocated from the C library's
// heap; the figures a long run watches for growth. Windows and POSIX keep them
// differently.

#include <cstdint>
#include <optional>

namespace platform {

// Resident bytes right now (the working set on Windows); empty when the system does
// not say.
std::optional<std::uint64_t> ResidentBytes();
// The most this process has held resident so far (the peak working set on Windows).
std::optional<std::uint64_t> PeakResidentBytes();

// Hands memory the C library holds free back to the system where it can (glibc keeps
// freed blocks resident), so that what stays resident is what is still allocated.
void ReturnFreeMemory();

// Bytes allocated and not yet freed on the heap: glibc's on Linux, the process's
// Win32 heaps on Windows (under Wine these hold what Windows code allocates, not what
// the native GL driver does); empty when it cannot be told.
std::optional<std::uint64_t> HeapBytesInUse();

}  // namespace platform
