#include "ffgl/InstanceRegistry.h"

#include <algorithm>

namespace ffgl {

void InstanceRegistry::Add(std::unique_ptr<CFFGLPlugin> instance) {
  instances_.push_back(std::move(instance));
}

CFFGLPlugin* InstanceRegistry::Find(const void* id) const {
  if (!id) return nullptr;
  auto it = std::find_if(instances_.begin(), instances_.end(),
                         [id](const auto& instance) { return instance.get() == id; });
  return it == instances_.end() ? nullptr : it->get();
}

bool InstanceRegistry::Remove(const void* id) {
  auto it = std::find_if(instances_.begin(), instances_.end(),
                         [id](const auto& instance) { return instance.get() == id; });
  if (it == instances_.end()) return false;
  instances_.erase(it);
  return true;
}

}  // namespace ffgl
