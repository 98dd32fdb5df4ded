#pragma once
// The visibility one instance has told its host, and the events it still owes.
// A host that never asks for parameter events never learns that a hidden
// parameter comes back, so it is told nothing: every parameter stays visible to
// it. From the first GET_PARAMETER_EVENTS on, each parameter whose visibility
// (by the plug-in's rules, in the current values) differs from what the host was
// last told is one pending event; fetching events tells the host, which consumes
// them. Hosts set values from their interface thread while the render thread
// draws, and poll from either: what the host was told is kept under a lock, and
// the values are the parameters' own, whole at any moment. Nothing allocates
// after the first poll.

#include <atomic>
#include <mutex>
#include <vector>

#include "ffgl/FFGL.h"

namespace ffgl {

class ParameterEvents {
 public:
  // True once the host has asked for events.
  bool Asked() const { return asked_.load(std::memory_order_acquire); }

  // GET_PARAMETER_EVENTS for `count` parameters, `acts(i)` telling whether
  // parameter i acts now. Without `out`: the number of pending events. With it:
  // writes at most `capacity` of them, in parameter order, and answers how many;
  // those are told, the rest stay pending.
  template <class Acts>
  FFUInt32 Take(FFUInt32 count, ParamEventStruct* out, FFUInt32 capacity, const Acts& acts) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (told_.size() != count) told_.assign(count, true);
    asked_.store(true, std::memory_order_release);
    FFUInt32 pending = 0;
    for (FFUInt32 i = 0; i < count; ++i) {
      const bool visible = acts(i);
      if (visible == told_[i]) continue;
      if (out) {
        if (pending == capacity) break;
        out[pending] = ParamEventStruct{};
        out[pending].ParameterNumber = i;
        out[pending].eventFlags = FF_EVENT_FLAG_VISIBILITY;
        told_[i] = visible;
      }
      ++pending;
    }
    return pending;
  }

 private:
  std::mutex mutex_;
  std::atomic<bool> asked_{false};
  std::vector<bool> told_;  // per parameter: the host was last told it is visible
};

}  // namespace ffgl
