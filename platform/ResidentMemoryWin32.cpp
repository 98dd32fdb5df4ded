#include "platform/ResidentMemory.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// Version 2 names kernel32's own entry point, so nothing links psapi.dll.
#define PSAPI_VERSION 2
#include <psapi.h>

namespace platform {

std::optional<std::uint64_t> ResidentBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return std::nullopt;
  return counters.WorkingSetSize;
}

// Nothing to do: trimming the working set would page out live memory as well and
// hide a leak.
void ReturnFreeMemory() {}

}  // namespace platform
