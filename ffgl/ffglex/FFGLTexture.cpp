/*
 * Tests the plain numbers first and asks GL about the name last, so a malformed description costs
 * no GL call.
 */
#include "ffgl/ffglex/FFGLTexture.h"

#include <GL/glew.h>

namespace ffglex {

bool IsUsableTexture(const FFGLTextureStruct& texture) {
  constexpr FFUInt32 kMaxDimension = 16384;
  // 1920 x 1080 inside 2048 x 2048 passes. Bounding the hardware size bounds the picture too, as
  // it can't be larger.
  const bool sane = texture.Width > 0 && texture.Height > 0 &&
                    texture.HardwareWidth >= texture.Width &&
                    texture.HardwareHeight >= texture.Height &&
                    texture.HardwareWidth <= kMaxDimension &&
                    texture.HardwareHeight <= kMaxDimension && texture.Handle != 0;
  return sane && glIsTexture(texture.Handle) == GL_TRUE;
}

}  // namespace ffglex
