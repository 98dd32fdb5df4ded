#pragma once
// Around every host call made with a GL context: whatever a pass left behind,
// the host gets back its framebuffers and viewport as they were on entry and
// the GL defaults for everything the plug-in touches (program, texture units,
// vertex array, array buffer). Hosts may also enter with a texture still
// bound; on return that binding is gone too, as hosts expect.

#include <GL/glew.h>

namespace ffglex {

class ScopedHostState {
 public:
  ScopedHostState();
  ~ScopedHostState();
  ScopedHostState(const ScopedHostState&) = delete;
  ScopedHostState& operator=(const ScopedHostState&) = delete;

 private:
  GLint drawFramebuffer_ = 0;
  GLint readFramebuffer_ = 0;
  GLint viewport_[4] = {0, 0, 0, 0};
};

}  // namespace ffglex
