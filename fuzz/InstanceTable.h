#pragma once
// The instances of one session as the host sees them: the live ones (a few at most),
// the ids of those destroyed, and the ids a careless host makes up.

#include <cstddef>
#include <vector>

#include "ffgl/FFGL.h"
#include "fuzz/ByteReader.h"

namespace fxfuzz {

struct LiveInstance {
  void* id;
  FFGLViewportStruct viewport;  // as it was instantiated
};

class InstanceTable {
 public:
  static constexpr std::size_t kMaxLive = 4;

  bool Full() const { return live_.size() >= kMaxLive; }
  const std::vector<LiveInstance>& Live() const { return live_; }

  // Mostly a live id; else a destroyed one, NULL, a made-up one or raw bits.
  void* PickId(ByteReader& in) const;

  void Created(void* id, const FFGLViewportStruct& viewport);
  void Destroyed(void* id);
  // The plug-in was unloaded: the live ids are stale from now on.
  void Unloaded();

 private:
  static constexpr std::size_t kMaxStale = 8;
  std::vector<LiveInstance> live_;
  std::vector<void*> stale_;
};

}  // namespace fxfuzz
