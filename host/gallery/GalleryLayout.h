#pragma once
// The gallery's pictures: frames with their captions beneath, a strip of them per
// parameter, and a sheet of all strips. Everything is opaque.

#include <string>
#include <vector>

#include "host/core/media/Image.h"
#include "host/gallery/CaptionFont.h"

namespace fxhost {

// `frame` (opaque) above a band of `bandLines` caption lines holding `lines`.
Image CaptionedFrame(const Image& frame, const std::vector<std::string>& lines, int bandLines,
                     const CaptionFont& font);

// `strips` in reading order, side by side while a row stays within the widest
// strip's width, rows one below the other, with gaps between them.
Image ArrangeStrips(const std::vector<Image>& strips);

}  // namespace fxhost
