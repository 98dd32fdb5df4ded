#pragma once
// The full-screen quad: two triangles, position (vec4) at attribute 0 and
// uv (vec2, 0..1 with (0, 0) at the lower left) at attribute 1.

#include <GL/glew.h>

namespace ffglex {

class FFGLScreenQuad {
 public:
  FFGLScreenQuad() = default;
  FFGLScreenQuad(const FFGLScreenQuad&) = delete;
  FFGLScreenQuad& operator=(const FFGLScreenQuad&) = delete;

  bool Initialise();
  // Draws with the caller's program and leaves its vertex array bound: the
  // host call's exit unbinds it.
  void Draw() const;
  void Release();

  bool IsReady() const { return vao_ != 0; }

 private:
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
};

}  // namespace ffglex
