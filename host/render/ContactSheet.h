#pragma once
// Many frames on one picture, for a quick look at a whole render.

#include <vector>

#include "host/core/media/Image.h"

namespace fxhost {

// Frames in reading order (first at the top left), `columns` to a row, each box-filtered
// down to at most `thumbnailWidth` pixels wide, with a transparent gap between them.
Image MakeContactSheet(const std::vector<Image>& frames, int columns = 6, int thumbnailWidth = 320);

}  // namespace fxhost
