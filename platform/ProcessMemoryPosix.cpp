/*
 * Takes the resident figures from Linux's /proc and the heap figure from glibc's allocator,
 * answering with an empty optional where the source is not available.
 */
#include "platform/ProcessMemory.h"

#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <fstream>
#include <string>

namespace platform {

std::optional<std::uint64_t> ResidentBytes() {
  // Linux: the second field of /proc/self/statm is the resident size in pages.
  std::ifstream statm("/proc/self/statm");
  std::uint64_t totalPages = 0, residentPages = 0;
  if (!(statm >> totalPages >> residentPages)) return std::nullopt;
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pageSize <= 0) return std::nullopt;
  return residentPages * static_cast<std::uint64_t>(pageSize);
}

std::optional<std::uint64_t> PeakResidentBytes() {
  // Linux: the line "VmHWM:  <n> kB" of /proc/self/status.
  std::ifstream status("/proc/self/status");
  // rfind at position 0 tests only the start of the line. stoull skips the blanks and stops before
  // the unit, so "VmHWM:  2048 kB" gives 2048 * 1024 = 2097152.
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
  return std::nullopt;
}

void ReturnFreeMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

std::optional<std::uint64_t> HeapBytesInUse() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
  const struct mallinfo2 info = mallinfo2();
  // Large blocks that malloc maps directly are counted in hblkhd, not in uordblks, hence the sum.
  return static_cast<std::uint64_t>(info.uordblks) + info.hblkhd;
#else
  return std::nullopt;
#endif
}

}  // namespace platform
