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

// `rows` one below the other, left-aligned, with a gap between them.
Image StackRows(const std::vector<Image>& rows);

}  // namespace fxhost
