/*
 * Uploads six constant vertices once and draws them through a vertex array that remembers their
 * layout. Draw does nothing before Initialise has succeeded, and after Release the quad can be
 * built again.
 */
#include "ffgl/ffglex/FFGLScreenQuad.h"

#include <cstddef>

#include "ffgl/ffglex/GlNames.h"

namespace ffglex {
namespace {

struct QuadVertex {
  float position[4];
  float uv[2];
};

// Clip-space corners with w = 1, so a vertex shader can pass them on unchanged. Both triangles run
// counter-clockwise, GL's default front face.
constexpr QuadVertex kVertices[6] = {
    {{-1, -1, 0, 1}, {0, 0}}, {{1, -1, 0, 1}, {1, 0}}, {{1, 1, 0, 1}, {1, 1}},
    {{-1, -1, 0, 1}, {0, 0}}, {{1, 1, 0, 1}, {1, 1}},  {{-1, 1, 0, 1}, {0, 1}},
};

}  // namespace

bool FFGLScreenQuad::Initialise() {
  if (IsReady()) return true;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  if (!vao_ || !vbo_) {
    Release();
    return false;
  }
  glBindVertexArray(vao_);
  // Must be bound before the attribute pointers are set: each of those calls records the buffer
  // bound at that moment. That is also why unbinding it afterwards does no harm.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof kVertices, kVertices, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // The stride is 24 bytes: 16 of position, then 8 of uv starting at offset 16.
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        reinterpret_cast<const void*>(offsetof(QuadVertex, uv)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return true;
}

void FFGLScreenQuad::Draw() const {
  if (!IsReady()) return;
  // Left bound for the next draw; the host call's exit unbinds it.
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
}

void FFGLScreenQuad::Release() {
  if (GlNamesDeletable()) {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
  }
  vao_ = vbo_ = 0;
}

}  // namespace ffglex
