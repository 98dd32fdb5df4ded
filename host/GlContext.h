#pragma once
// A headless OpenGL core-profile context, current on the calling thread for its
// whole life, with GLEW's entry points loaded. One per process.

#include <memory>
#include <string>

namespace fxhost {

class GlContext {
 public:
  GlContext();  // throws HostError when no usable context can be made
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  // GL_VERSION and GL_RENDERER, e.g. "4.5 (Core Profile) Mesa 22.3.6 / llvmpipe".
  const std::string& Version() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fxhost
