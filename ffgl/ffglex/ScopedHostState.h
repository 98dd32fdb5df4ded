#pragma once
// Around every host call made with a GL context, in one place:
// - on entry, the fixed-function state the passes rely on is set (blending,
//   scissor, depth, stencil and culling off, fill mode, all colours written,
//   no sampler objects on the texture units the plug-in may use, no
//   pixel-unpack buffer), whatever the host left;
// - on exit, that state is put back as the host had it, its framebuffers and
//   viewport too, and the GL defaults are restored for everything the plug-in
//   binds (program, texture units, vertex array, array buffer). A texture a
//   host left bound on entry is unbound, as hosts expect.
// How client memory is read (the unpack pixel store) is set only when a call
// is about to read it, see UsePlainPixelStore, so that calls which upload
// nothing ask GL nothing about it.

#include <GL/glew.h>

#include "ffgl/ffglex/HostTarget.h"

namespace ffglex {

// The texture units the plug-in may use: the 16 that OpenGL 4.1 guarantees to
// a fragment shader. The framework samples 0 to 12, an effect's hooks 13 to 15.
constexpr GLuint kTextureUnits = 16;

// Call just before a GL call that reads client memory (glTexImage2D or
// glTexSubImage2D with a pointer): sets the GL defaults for every unpack
// parameter (row length, skips, alignment, image height, byte order), so that
// the pointer is read as a plain, tightly packed picture. Inside a host call
// the first use saves the host's values and the guard puts them back on exit;
// outside one it only sets the defaults.
void UsePlainPixelStore();

class ScopedHostState {
 public:
  ScopedHostState();
  ~ScopedHostState();
  ScopedHostState(const ScopedHostState&) = delete;
  ScopedHostState& operator=(const ScopedHostState&) = delete;

  // The framebuffers and viewport found on entry.
  const HostTarget& Target() const { return target_; }

 private:
  friend void UsePlainPixelStore();

  static constexpr GLenum kCapabilities[] = {GL_BLEND, GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_STENCIL_TEST,
                                             GL_CULL_FACE, GL_RASTERIZER_DISCARD};
  static constexpr int kUnpackParameters = 8;

  void SavePixelStoreAndSetPlain();
  void RestorePixelStore() const;

  HostTarget target_;
  GLboolean enabled_[sizeof kCapabilities / sizeof kCapabilities[0]] = {};
  GLboolean colourMask_[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
  GLint polygonMode_[2] = {GL_FILL, GL_FILL};
  GLint unpackBuffer_ = 0;
  GLint samplers_[kTextureUnits] = {};
  bool pixelStoreSaved_ = false;
  GLint hostUnpack_[kUnpackParameters] = {};
  ScopedHostState* outer_ = nullptr;  // the guard active before this one, if any
};

}  // namespace ffglex
