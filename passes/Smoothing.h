#pragma once
// The least share of the new frame in the temporal smoothing of the input's
// alpha and of the mask field: the same decay per second at any frame rate.

namespace passes {

// 1 - (0.9 * edgeSmooth) ^ (60 * frameStep), computed in double precision.
float SmoothingAmin(float edgeSmooth, float frameStep);

}  // namespace passes
