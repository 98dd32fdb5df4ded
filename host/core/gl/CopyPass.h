#pragma once
// The cheapest frame a host could make of its input: one full-screen triangle that
// draws the input picture into the host's target. The benchmark's yardstick.

#include <GL/glew.h>

#include "host/core/gl/GlObject.h"
#include "host/core/gl/HostFramebuffer.h"
#include "host/core/gl/InputTexture.h"

namespace fxhost {

class CopyPass {
 public:
  CopyPass();  // compiles and links the program; throws HostError with the driver's log

  // Draws `input`'s picture stretched (nearest texel) over the whole of `target`, then
  // puts back every binding and the viewport it changed. Blending, depth and scissor
  // tests stay as the caller left them; in a host's default state it is a plain copy.
  void Draw(const InputTexture& input, const HostFramebuffer& target) const;

 private:
  GlProgram program_;
  GlVertexArray vertexArray_;  // empty: the vertices come from gl_VertexID
  GLint sizeLocation_ = -1;
};

}  // namespace fxhost
