/*
 * Builds a colour texture, attaches it to a framebuffer and then clears or reads it through
 * short-lived bindings. Each operation binds only the draw or the read target it needs, and the
 * scope puts the caller's framebuffer back, even on a throw. The texture binding is different:
 * construction leaves it at zero.
 */
#include "host/core/gl/HostFramebuffer.h"

#include <string>

#include "host/core/base/HostError.h"
#include "host/core/gl/ScopedFramebuffer.h"

namespace fxhost {

HostFramebuffer::HostFramebuffer(int width, int height, PixelFormat format)
    : width_(width), height_(height) {
  if (width <= 0 || height <= 0) throw HostError("host framebuffer: bad size");
  glBindTexture(GL_TEXTURE_2D, colour_.Name());
  const bool isFloat = format == PixelFormat::Rgba32F;
  glTexImage2D(GL_TEXTURE_2D, 0, isFloat ? GL_RGBA32F : GL_RGBA8, width, height, 0, GL_RGBA,
               isFloat ? GL_FLOAT : GL_UNSIGNED_BYTE, nullptr);
  // Only level 0 exists, so the default mipmapped minifying filter would leave the texture
  // incomplete for sampling.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);

  ScopedFramebuffer bound(GL_DRAW_FRAMEBUFFER, framebuffer_.Name());
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_.Name(), 0);
  const GLenum status = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE)
    throw HostError("host framebuffer incomplete: status " + std::to_string(status));
}

void HostFramebuffer::Clear(float r, float g, float b, float a) {
  ScopedFramebuffer bound(GL_DRAW_FRAMEBUFFER, framebuffer_.Name());
  const GLfloat colour[4] = {r, g, b, a};
  // The clear obeys the scissor box but ignores the viewport, so only the scissor test has to be
  // lifted.
  GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_SCISSOR_TEST);
  glClearBufferfv(GL_COLOR, 0, colour);
  if (scissor) glEnable(GL_SCISSOR_TEST);
}

std::vector<float> HostFramebuffer::ReadFloats() const {
  std::vector<float> pixels(static_cast<std::size_t>(width_) * height_ * 4);
  ScopedFramebuffer bound(GL_READ_FRAMEBUFFER, framebuffer_.Name());
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_FLOAT, pixels.data());
  return pixels;
}

// From an RGBA32F target the values are clamped to 0..1 on the way to bytes: 1.5 reads as 255.
Image HostFramebuffer::ReadImage() const {
  Image image(width_, height_);
  ScopedFramebuffer bound(GL_READ_FRAMEBUFFER, framebuffer_.Name());
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  return image;
}

}  // namespace fxhost
