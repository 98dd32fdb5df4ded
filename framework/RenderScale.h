#pragma once
// How large the effect passes render: the render-scale option, the internal
// render size that follows from it, and the height of the analysis field.

#include "ffgl/FFGL.h"
#include "passes/TargetSize.h"

namespace fx {

// "Auto" (0) keeps pictures up to about 1.18 x 3840 x 2160 at full size and
// renders larger ones with about 3840 x 2160 pixels; 1 "Full", 2 "75%", 3 "50%".
float RenderScale(float option, int viewportWidth, int viewportHeight);

// The viewport times the scale, rounded, at least 16 x 16.
Size InternalRenderSize(int viewportWidth, int viewportHeight, float scale);

// 480 texels wide with the viewport's aspect, from 16 to kMaxFieldHeight high. A
// viewport narrower than 1:2 (a strip) gets taller texels instead of a field of
// millions of texels: a 3 x 64 viewport would otherwise analyse 480 x 10240.
int FieldHeight(const FFGLViewportStruct& viewport);

constexpr int kFieldWidth = 480;
constexpr int kMaxFieldHeight = 2 * kFieldWidth;

}  // namespace fx
