#pragma once
// Reads what a call answered the way a host does: the info structs whole, and every
// returned text up to its NUL, so a pointer into freed or short memory is a finding.

#include "ffgl/FFGL.h"

namespace fxfuzz {

void ReadAsHost(FFUInt32 code, const FFMixed& result);

}  // namespace fxfuzz
