#pragma once
// Pictures made smaller by averaging: every target pixel is the mean of the source
// pixels under it (premultiplied, so the plain average is the right one and edges
// do not darken).

#include "host/core/base/Options.h"
#include "host/core/media/Image.h"

namespace fxhost {

// The whole source in `width` x `height` (each at most the source's).
Image BoxDownscale(const Image& source, int width, int height);

// The source scaled so that it covers the whole target, centred, its overflow cut off.
Image ResizeToCover(const Image& source, Size target);

}  // namespace fxhost
