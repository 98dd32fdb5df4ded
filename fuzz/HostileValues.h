#pragma once
// The values a careless or hostile host sends, chosen by the input: numbers at and
// past every edge, indices in and out of range, viewports from empty to absurd.

#include <cstdint>
#include <string>

#include "ffgl/FFGL.h"
#include "fuzz/ByteReader.h"

namespace fxfuzz {

// Mostly ordinary values, then NaN, infinities, huge, tiny, negative and raw bits.
float PickFloat(ByteReader& in);
double PickSeconds(ByteReader& in, double& clock);  // `clock` advances a frame at a time
// Mostly a valid index below `count`; else past it, the top of the range or raw bits.
FFUInt32 PickIndex(ByteReader& in, FFUInt32 count);
// A viewport as a host passes it in a struct: empty, small, offset or absurd.
FFGLViewportStruct PickViewportStruct(ByteReader& in);
// Sizes a host may give a buffer it hands over: none, tiny, customary and odd.
FFUInt32 PickBufferSize(ByteReader& in);
// A text of up to 40 bytes, any bytes but NUL.
std::string PickText(ByteReader& in);

}  // namespace fxfuzz
