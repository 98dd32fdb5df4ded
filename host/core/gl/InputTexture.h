#pragma once
// A host input: a GL_TEXTURE_2D of hardware size HW x HH holding a W x H picture in its
// lower-left corner, the way hosts hand frames to an effect.

#include <GL/glew.h>

#include "ffgl/FFGL.h"
#include "host/core/gl/GlObject.h"
#include "host/core/media/Image.h"

namespace fxhost {

class InputTexture {
 public:
  // Hardware size defaults to the picture size; it must not be smaller.
  InputTexture(int width, int height, int hardwareWidth = 0, int hardwareHeight = 0);

  // Premultiplied RGBA8 of exactly width x height; the padding stays transparent black.
  void Upload(const Image& picture);

  GLuint Name() const { return texture_.Name(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  FFGLTextureStruct Struct() const;

 private:
  int width_, height_, hardwareWidth_, hardwareHeight_;
  GlTexture texture_;
};

}  // namespace fxhost
