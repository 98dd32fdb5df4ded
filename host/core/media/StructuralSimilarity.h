#pragma once
// How alike two pictures are in structure (Wang, Bovik, Sheikh and Simoncelli's
// SSIM): local means, contrasts and correlation in an 11 x 11 Gaussian window
// (sigma 1.5), compared channel by channel on the premultiplied pixels. 1 for equal
// pictures; a pixel here and there that differs, as two GL drivers' rasterisers and
// roundings make them, costs little, while a shifted edge, a changed colour or a
// missing object costs a great deal more.

#include "host/core/media/Image.h"

namespace fxhost {

// The mean over the four channels and every window that lies inside the pictures,
// which must be of the same size and at least 11 x 11; throws HostError otherwise.
double StructuralSimilarity(const Image& a, const Image& b);

}  // namespace fxhost
