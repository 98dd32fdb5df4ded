/*
 * Ends an instance's GL side through an atomic flag, which lets just one Release call reach
 * DeInitGL.
 */
#include "ffgl/LiveInstance.h"

#include "ffgl/ffglex/GlNames.h"

namespace ffgl {

LiveInstance::~LiveInstance() {
  const ffglex::ScopedForgetGlNames forget(true);
  if (!Released()) plugin_->DeInitGL();
  // Destroyed here, while `forget` is still in scope; left to the member's own destruction it
  // would go after that guard had ended.
  plugin_.reset();
}

bool LiveInstance::Release() {
  if (released_.exchange(true, std::memory_order_acq_rel)) return false;
  plugin_->DeInitGL();
  return true;
}

}  // namespace ffgl
