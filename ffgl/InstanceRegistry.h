#pragma once
// The instances a host may address. Host-supplied ids are only ever compared
// with the ids handed out, never dereferenced, so a stale or made-up id is
// recognised as such.

#include <memory>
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
  std::vector<std::unique_ptr<CFFGLPlugin>> instances_;
};

}  // namespace ffgl
