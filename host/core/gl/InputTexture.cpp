/*
 * Allocates a texture at its hardware size, zeroed, and later overwrites only the picture's corner
 * of it. The picture size and hardware size stay fixed from construction, so uploads never
 * reallocate and the description handed out by Struct stays valid as long as the object keeps its
 * texture.
 */
#include "host/core/gl/InputTexture.h"

#include <vector>

#include "host/core/base/HostError.h"

namespace fxhost {
namespace {

// Binds a texture on the active unit for the life of the scope, then unbinds it, so
// the host never leaves a binding behind for the plug-in to trip over.
class ScopedTexture2D {
 public:
  explicit ScopedTexture2D(GLuint name) { glBindTexture(GL_TEXTURE_2D, name); }
  ~ScopedTexture2D() { glBindTexture(GL_TEXTURE_2D, 0); }
  ScopedTexture2D(const ScopedTexture2D&) = delete;
  ScopedTexture2D& operator=(const ScopedTexture2D&) = delete;
};

}  // namespace

// A hardware size of zero or less falls back to the picture's: 640 with 0 gives 640, while 640
// with 512 is refused.
InputTexture::InputTexture(int width, int height, int hardwareWidth, int hardwareHeight)
    : width_(width),
      height_(height),
      hardwareWidth_(hardwareWidth > 0 ? hardwareWidth : width),
      hardwareHeight_(hardwareHeight > 0 ? hardwareHeight : height) {
  if (width <= 0 || height <= 0 || hardwareWidth_ < width || hardwareHeight_ < height)
    throw HostError("input texture: bad sizes");
  // Allocating with a null pointer would leave the padding undefined.
  const std::vector<std::uint8_t> clear(static_cast<std::size_t>(hardwareWidth_) * hardwareHeight_ * 4, 0);
  ScopedTexture2D bound(texture_.Name());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, hardwareWidth_, hardwareHeight_, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, clear.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Clamping acts at the edges of the hardware size, not at the picture's edge inside it.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void InputTexture::Upload(const Image& picture) {
  // The upload below reads width x height pixels from the picture, so a smaller one would be read
  // past its end.
  if (picture.width != width_ || picture.height != height_)
    throw HostError("input texture: picture size differs from the texture's");
  ScopedTexture2D bound(texture_.Name());
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE,
                  picture.rgba.data());
}

FFGLTextureStruct InputTexture::Struct() const {
  return FFGLTextureStruct{static_cast<FFUInt32>(width_), static_cast<FFUInt32>(height_),
                           static_cast<FFUInt32>(hardwareWidth_), static_cast<FFUInt32>(hardwareHeight_),
                           texture_.Name()};
}

}  // namespace fxhost
