#pragma once
// Around every host call made with a GL context, in one place:
// - on entry, the fixed-function state the passes rely on is set (blending,
//   scissor, depth, stencil and culling off, fill mode, all colours written,
//   no sampler objects, no pixel-unpack buffer), whatever the host left;
// - on exit, that state is put back as the host had it, its framebuffers and
//   viewport too, and the GL defaults are restored for everything the plug-in
//   binds (program, texture units, vertex array, array buffer). A texture a
//   host left bound on entry is unbound, as hosts expect.

#include <GL/glew.h>

#include "ffgl/ffglex/HostTarget.h"

namespace ffglex {

class ScopedHostState {
 public:
  ScopedHostState();
  ~ScopedHostState();
  ScopedHostState(const ScopedHostState&) = delete;
  ScopedHostState& operator=(const ScopedHostState&) = delete;

  // The framebuffers and viewport found on entry.
  const HostTarget& Target() const { return target_; }

 private:
  static constexpr GLenum kCapabilities[] = {GL_BLEND, GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_STENCIL_TEST,
                                             GL_CULL_FACE, GL_RASTERIZER_DISCARD};
  // The framework samples from units 0 to 12.
  static constexpr GLuint kTextureUnitsUsed = 13;

  HostTarget target_;
  GLboolean enabled_[sizeof kCapabilities / sizeof kCapabilities[0]] = {};
  GLboolean colourMask_[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
  GLint polygonMode_[2] = {GL_FILL, GL_FILL};
  GLint unpackBuffer_ = 0;
  GLint samplers_[kTextureUnitsUsed] = {};
};

}  // namespace ffglex
