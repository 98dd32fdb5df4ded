/*
 * Books which instance addresses are in use and which were given up, and picks the id of the next
 * call from them. An id moves from live_ to stale_ when its instance goes, and leaves stale_ if a
 * new instance gets the same address.
 */
#include "fuzz/InstanceTable.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace fxfuzz {
namespace {

int madeUpTarget = 0;  // an address no plug-in handed out

}  // namespace

void* InstanceTable::PickId(ByteReader& in) const {
  const std::uint8_t choice = in.Byte();
  if (choice == 0xFF) return reinterpret_cast<void*>(static_cast<std::uintptr_t>(in.LongWord()));
  // Remainders 0 to 5 take a live id: with three alive, byte 10 picks the second, as 10 % 3 = 1.
  switch (choice % 9) {
    case 6: return stale_.empty() ? nullptr : stale_[in.Byte() % stale_.size()];
    case 7: return nullptr;
    case 8: {
      void* const madeUp[] = {reinterpret_cast<void*>(std::uintptr_t{0x1234}), &madeUpTarget,
                              live_.empty() ? nullptr : static_cast<char*>(live_.front().id) + 8,
                              reinterpret_cast<void*>(std::uintptr_t{FF_FAIL_POINTER})};
      return madeUp[in.Byte() % std::size(madeUp)];
    }
    default: return live_.empty() ? nullptr : live_[choice % live_.size()].id;
  }
}

void InstanceTable::Created(void* id, const FFGLViewportStruct& viewport) {
  std::erase(stale_, id);  // the allocator may hand a destroyed instance's address out again
  live_.push_back({id, viewport});
}

void InstanceTable::Destroyed(void* id) {
  std::erase_if(live_, [id](const LiveInstance& instance) { return instance.id == id; });
  // The oldest id makes room, which keeps the list at eight.
  if (stale_.size() == kMaxStale) stale_.erase(stale_.begin());
  stale_.push_back(id);
}

void InstanceTable::Unloaded() {
  while (!live_.empty()) Destroyed(live_.front().id);
}

}  // namespace fxfuzz
