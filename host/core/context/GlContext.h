#pragma once
// A headless OpenGL core-profile context, made current on the calling thread when
// it is made, with GLEW's entry points loaded. A process may make several (each
// with its own objects, shared with no other) and switch between them.

#include <memory>
#include <string>

namespace fxhost {

class GlContext {
 public:
  GlContext();  // throws HostError when no usable context can be made
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  // Makes this context the calling thread's current one.
  void MakeCurrent() const;
  // Leaves the calling thread with no context current.
  static void ReleaseCurrent();
  // The window system's handle, as a plug-in sees it while this context is current.
  const void* Handle() const;

  // GL_VERSION and GL_RENDERER, e.g. "4.5 (Core Profile) Mesa 22.3.6 / llvmpipe".
  const std::string& Version() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fxhost
