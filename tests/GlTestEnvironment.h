#pragma once
// One headless GL context for the whole test process, made on first use.

#include "host/core/context/GlContext.h"

namespace fxtest {

fxhost::GlContext& SharedGlContext();

}  // namespace fxtest
