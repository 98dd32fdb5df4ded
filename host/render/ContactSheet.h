#pragma once
// Many frames on one picture, for a quick look at a whole render.

#include <cstdint>
#include <vector>

#include "host/core/media/Image.h"
#include "host/core/media/ImageResize.h"  // BoxDownscale, which sheets and galleries use

namespace fxhost {

// The gaps between frames on a sheet: opaque, so that a sheet of opaque frames is
// opaque as a whole, a dark grey that shows where one frame ends.
inline constexpr std::uint8_t kSheetGapLevel = 40;

// Frames of one size in reading order (first at the top left), `columns` to a row,
// with a gap between them. Frames keep their size while the sheet stays within
// `maxWidth` pixels (one frame is always shown whole); else each is box-filtered
// down to fit.
Image MakeContactSheet(const std::vector<Image>& frames, int columns = 6, int maxWidth = 2048);

}  // namespace fxhost
