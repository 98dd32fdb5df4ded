#pragma once
// A render target: one framebuffer with one colour texture (linear filtering,
// clamp to edge). Created and released explicitly inside a GL context.

#include <GL/glew.h>

namespace ffglex {

class FFGLFBO {
 public:
  FFGLFBO() = default;
  FFGLFBO(const FFGLFBO&) = delete;
  FFGLFBO& operator=(const FFGLFBO&) = delete;

  // Fails at once if the target already exists. On any failure everything it
  // made is released again. The caller's framebuffer and texture bindings are
  // kept.
  bool Initialise(GLint width, GLint height, GLint internalFormat);
  // Deletes what exists and zeroes the record; harmless on an empty target.
  void Release();

  bool Exists() const { return fboID_ != 0; }
  GLuint GetGLID() const { return fboID_; }
  GLuint GetTextureID() const { return textureID_; }
  GLint GetWidth() const { return width_; }
  GLint GetHeight() const { return height_; }
  GLint GetInternalFormat() const { return internalFormat_; }

 private:
  GLint width_ = 0;
  GLint height_ = 0;
  GLint internalFormat_ = 0;
  GLuint fboID_ = 0;
  GLuint depthBufferID_ = 0;  // never created by the framework, released if present
  GLuint textureID_ = 0;
};

// Test hook: after `count` more successful initialisations every one fails,
// as an exhausted GPU would; a negative count lets all succeed again.
void FailTargetInitialisationsAfter(int count);

}  // namespace ffglex
