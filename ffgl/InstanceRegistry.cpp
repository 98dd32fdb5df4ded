#include "ffgl/InstanceRegistry.h"

#include <algorithm>

namespace ffgl {

void InstanceRegistry::Add(std::unique_ptr<CFFGLPlugin> instance) {
  const std::lock_guard<std::mutex> lock(mutex_);
  instances_.push_back(std::move(instance));
}

CFFGLPlugin* InstanceRegistry::Find(const void* id) const {
  if (!id) return nullptr;
  const std::lock_guard<std::mutex> lock(mutex_);
  auto it = std::find_if(instances_.begin(), instances_.end(),
                         [id](const auto& instance) { return instance.get() == id; });
  return it == instances_.end() ? nullptr : it->get();
}

bool InstanceRegistry::Remove(const void* id) {
  std::unique_ptr<CFFGLPlugin> removed;  // destroyed after the lock is let go
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    auto it = std::find_if(instances_.begin(), instances_.end(),
                           [id](const auto& instance) { return instance.get() == id; });
    if (it == instances_.end()) return false;
    removed = std::move(*it);
    instances_.erase(it);
  }
  return true;
}

}  // namespace ffgl
