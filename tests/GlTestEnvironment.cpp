/*
 * Later calls return the same object and never make it current.
 */
#include "tests/GlTestEnvironment.h"

namespace fxtest {

fxhost::GlContext& SharedGlContext() {
  static fxhost::GlContext context;
  return context;
}

}  // namespace fxtest
