#pragma once
// The host's render target: a framebuffer with one colour texture. RGBA8 like most
// hosts, or RGBA32F where a test needs the plug-in's exact float output.

#include <GL/glew.h>

#include <vector>

#include "host/core/gl/GlObject.h"
#include "host/core/media/Image.h"

namespace fxhost {

enum class PixelFormat { Rgba8, Rgba32F };

class HostFramebuffer {
 public:
  HostFramebuffer(int width, int height, PixelFormat format = PixelFormat::Rgba8);

  GLuint Name() const { return framebuffer_.Name(); }
  GLuint ColourTexture() const { return colour_.Name(); }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Fills the whole target, whatever viewport or scissor the GL has.
  void Clear(float r, float g, float b, float a);

  // The whole target, rows bottom-up: RGBA floats, or RGBA8 bytes.
  std::vector<float> ReadFloats() const;
  Image ReadImage() const;

 private:
  int width_, height_;
  GlTexture colour_;
  GlFramebuffer framebuffer_;
};

}  // namespace fxhost
