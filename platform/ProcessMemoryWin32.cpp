#include "platform/ProcessMemory.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// Version 2 names kernel32's own entry point, so nothing links psapi.dll.
#define PSAPI_VERSION 2
#include <psapi.h>

#include <algorithm>
#include <vector>

namespace platform {

std::optional<std::uint64_t> ResidentBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return std::nullopt;
  return counters.WorkingSetSize;
}

std::optional<std::uint64_t> PeakResidentBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return std::nullopt;
  return counters.PeakWorkingSetSize;
}

// Nothing to do: trimming the working set would page out live memory as well and
// hide a leak.
void ReturnFreeMemory() {}

std::optional<std::uint64_t> HeapBytesInUse() {
  std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr));
  // A heap made between the two calls is left out.
  heaps.resize(std::min<std::size_t>(heaps.size(), GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data())));
  std::uint64_t inUse = 0;
  for (HANDLE heap : heaps) {
    if (!HeapLock(heap)) return std::nullopt;
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heap, &entry))
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) inUse += entry.cbData;
    HeapUnlock(heap);
  }
  return inUse;
}

}  // namespace platform
