#pragma once
// Clearing a new or restarted target to transparent black.

#include "ffgl/ffglex/FFGLFBO.h"

namespace passes {

// Leaves the target bound: wrap the calls in one ffglex::ScopedFBOBinding. A
// clear is not limited by the viewport (and the scissor test is off in every
// host call), and glClearBufferfv leaves the clear colour alone.
inline void ClearToZero(const ffglex::FFGLFBO& target) {
  const GLfloat zero[4] = {0, 0, 0, 0};
  glBindFramebuffer(GL_FRAMEBUFFER, target.GetGLID());
  glClearBufferfv(GL_COLOR, 0, zero);
}

}  // namespace passes
