#pragma once
// The instances a host may address. Host-supplied ids are only ever compared
// with the ids handed out, never dereferenced, so a stale or made-up id is
// recognised as such. Hosts call from several threads: the list is locked while
// it is searched or changed, never while an instance works.

#include <memory>
#include <mutex>
#include <vector>

#include "ffgl/CFFGLPlugin.h"

namespace ffgl {

class InstanceRegistry {
 public:
  void Add(std::unique_ptr<CFFGLPlugin> instance);
  // nullptr unless id names a live instance.
  CFFGLPlugin* Find(const void* id) const;
  // Destroys the instance named by id; false when there is none.
  bool Remove(const void* id);

 private:
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<CFFGLPlugin>> instances_;
};

}  // namespace ffgl
