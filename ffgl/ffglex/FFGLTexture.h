#pragma once
// Checks a host's texture description before anything of it reaches GL.

#include "ffgl/FFGL.h"

namespace ffglex {

// The image fits its hardware size, both are of a size a host can mean, and
// the name is a GL texture.
bool IsUsableTexture(const FFGLTextureStruct& texture);

}  // namespace ffglex
