#pragma once
// A picture scaled to fill another size: the source is scaled so that it covers the
// whole target, centred, its overflow cut off, and every target pixel is the mean of
// the source pixels under it (premultiplied, so that edges do not darken).

#include "host/core/base/Options.h"
#include "host/core/media/Image.h"

namespace fxhost {

Image ResizeToCover(const Image& source, Size target);

}  // namespace fxhost
