#pragma once
// How much of this process's memory is resident: the figure a long run watches for
// growth. The kernel keeps it differently on Windows and POSIX.

#include <cstdint>
#include <optional>

namespace platform {

// Resident bytes right now (the working set on Windows); empty when the system does
// not say.
std::optional<std::uint64_t> ResidentBytes();

// Hands memory the C library holds free back to the system where it can (glibc keeps
// freed blocks resident), so that what stays resident is what is still allocated.
void ReturnFreeMemory();

}  // namespace platform
