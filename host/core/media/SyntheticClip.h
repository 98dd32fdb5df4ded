#pragma once
// A built-in test clip: a keyed performer (an articulated stick figure with soft edges,
// coloured limbs and a bright face) walking and dancing across the frame, optionally
// over a slowly moving textured background.

#include "host/core/media/Image.h"

namespace fxhost {

// A pure function of its arguments: the same frame always gives the same pixels.
// At 60 frames per second the walk cycle takes one second. Premultiplied RGBA8,
// rows bottom-up; transparent around the figure unless `opaque`.
Image SyntheticFrame(int frameIndex, int width, int height, bool opaque);

}  // namespace fxhost
