#pragma once
// The instances a host may address. Host-supplied ids are only ever compared
// with the ids handed out, never dereferenced, so a stale or made-up id is
// recognised as such. Hosts call from several threads: the list is locked while
// it is searched or changed, never while an instance works, and what it hands
// out is shared, so a removal never destroys an instance under a call.

#include <mutex>
#include <vector>

#include "ffgl/LiveInstance.h"

namespace ffgl {

class InstanceRegistry {
 public:
  void Add(InstanceHandle instance);
  // Empty unless id names a live instance.
  InstanceHandle Find(const void* id) const;
  // The instance named by id, no longer findable; empty when there is none.
  InstanceHandle Remove(const void* id);
  // Every instance, no longer findable.
  std::vector<InstanceHandle> RemoveAll();
  std::vector<InstanceHandle> All() const;

 private:
  mutable std::mutex mutex_;
  std::vector<InstanceHandle> instances_;
};

}  // namespace ffgl
