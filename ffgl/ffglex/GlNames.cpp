/*
 * Keeps one flag per thread that nested scopes can turn on but not off before they end.
 */
#include "ffgl/ffglex/GlNames.h"

namespace ffglex {
namespace {

thread_local bool forgetting = false;

}  // namespace

bool GlNamesDeletable() { return !forgetting; }

ScopedForgetGlNames::ScopedForgetGlNames(bool forget) : previous_(forgetting) { forgetting = forgetting || forget; }

ScopedForgetGlNames::~ScopedForgetGlNames() { forgetting = previous_; }

}  // namespace ffglex
