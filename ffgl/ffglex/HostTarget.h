#pragma once
// The host's framebuffers and viewport as they were on entry to a host call.
// A frame's picture goes there; nothing in a frame asks GL for them again.

#include <GL/glew.h>

namespace ffglex {

struct HostTarget {
  GLuint drawFramebuffer = 0;
  GLuint readFramebuffer = 0;
  GLint viewport[4] = {0, 0, 0, 0};  // x, y, width, height

  // Draws go into the host's framebuffer, at its viewport, again.
  void Bind() const {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  }
};

}  // namespace ffglex
