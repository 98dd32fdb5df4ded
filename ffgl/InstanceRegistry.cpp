/*
 * Holds the handles in one vector and finds them by a linear search on the id. Find and All hand
 * out copies, which add an owner, while Remove and RemoveAll move the handles out, so the registry
 * stops being one.
 */
#include "ffgl/InstanceRegistry.h"

#include <algorithm>
#include <utility>

namespace ffgl {

void InstanceRegistry::Add(InstanceHandle instance) {
  const std::lock_guard<std::mutex> lock(mutex_);
  instances_.push_back(std::move(instance));
}

InstanceHandle InstanceRegistry::Find(const void* id) const {
  if (!id) return nullptr;
  const std::lock_guard<std::mutex> lock(mutex_);
  auto it = std::find_if(instances_.begin(), instances_.end(),
                         [id](const InstanceHandle& instance) { return instance->Id() == id; });
  return it == instances_.end() ? nullptr : *it;
}

InstanceHandle InstanceRegistry::Remove(const void* id) {
  const std::lock_guard<std::mutex> lock(mutex_);
  auto it = std::find_if(instances_.begin(), instances_.end(),
                         [id](const InstanceHandle& instance) { return instance->Id() == id; });
  if (it == instances_.end()) return nullptr;
  // Taken out before the erase, which would otherwise drop the registry's reference and could
  // destroy the instance under the lock.
  InstanceHandle removed = std::move(*it);
  instances_.erase(it);
  return removed;  // destroyed, if last, by the caller after the lock is let go
}

std::vector<InstanceHandle> InstanceRegistry::RemoveAll() {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Leaves an empty list for later Adds and hands over the old one without touching reference
  // counts.
  return std::exchange(instances_, {});
}

std::vector<InstanceHandle> InstanceRegistry::All() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return instances_;
}

}  // namespace ffgl
