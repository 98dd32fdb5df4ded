/*
 * Finds the page-aligned span of addresses a loaded library covers and later maps fresh memory
 * over it. The constructor has to run while the library is still loaded, since it searches the
 * loader's list of modules; Reserve belongs after the unload, when the span is free. Either step
 * aborts the process when it fails.
 */
#include "fuzz/UnloadedRange.h"

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fxfuzz {
namespace {

struct Search {
  std::uintptr_t address;
  std::uintptr_t low = UINTPTR_MAX, high = 0;  // the loadable segments of the library that holds it
};

int FindLibrary(dl_phdr_info* info, std::size_t, void* data) {
  auto* search = static_cast<Search*>(data);
  // These start values describe an empty range, so a module without loadable segments matches no
  // address.
  std::uintptr_t low = UINTPTR_MAX, high = 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD) continue;
    low = std::min<std::uintptr_t>(low, info->dlpi_addr + segment.p_vaddr);
    // The size in memory, not in the file, counts here: it includes zero-initialised data.
    high = std::max<std::uintptr_t>(high, info->dlpi_addr + segment.p_vaddr + segment.p_memsz);
  }
  if (search->address < low || search->address >= high) return 0;
  search->low = low;
  search->high = high;
  // A nonzero answer stops dl_iterate_phdr and becomes its result; zero moves on to the next
  // module.
  return 1;
}

}  // namespace

UnloadedRange::UnloadedRange(const void* address) {
  Search search{reinterpret_cast<std::uintptr_t>(address)};
  if (!dl_iterate_phdr(FindLibrary, &search)) {
    std::fprintf(stderr, "harness fault: no loaded library holds %p\n", address);
    std::abort();
  }
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  // Mappings cover whole pages, so low rounds down and high up: with 4096-byte pages, 0x1234 to
  // 0x5001 becomes 0x1000 to 0x6000.
  const std::uintptr_t low = search.low / page * page;
  const std::uintptr_t high = (search.high + page - 1) / page * page;
  start_ = reinterpret_cast<char*>(low);
  length_ = high - low;
}

void UnloadedRange::Reserve() const {
  void* const mapped =
      mmap(start_, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
  // MAP_FIXED_NOREPLACE fails rather than replace a mapping, but a kernel that doesn't know the
  // flag may answer another address; comparing with start_ catches both.
  if (mapped == start_) return;
  std::fprintf(stderr, "harness fault: the unloaded plug-in's range %p + %zu was taken before it was reserved\n",
               static_cast<void*>(start_), length_);
  std::abort();
}

}  // namespace fxfuzz
