#pragma once
// GL objects of the host's own whose contents follow from a seed and their number:
// textures and buffers with known bytes, and framebuffers and vertex arrays that must
// merely stay alive. There are enough of each that the names a plug-in makes in
// another context (which start low in a new one, as these do) meet them, so a plug-in
// that deletes or writes names it did not make in the current context is caught here.

#include <cstdint>
#include <string>
#include <vector>

#include "host/core/gl/GlObject.h"

namespace fxhost {

class KnownContents {
 public:
  // Made in the current context, which must be current again for Check and when
  // they go.
  explicit KnownContents(std::uint8_t seed);

  // One line for each object gone or holding other bytes; empty when all are intact.
  // Leaves the pixel-pack buffer, texture and array-buffer bindings at zero.
  std::vector<std::string> Check() const;

 private:
  std::uint8_t seed_;
  std::vector<GlTexture> textures_;
  std::vector<GlBuffer> buffers_;
  std::vector<GlFramebuffer> framebuffers_;
  std::vector<GlVertexArray> vertexArrays_;
};

}  // namespace fxhost
