#pragma once
// Whether GL names given up now are deleted or only forgotten. An instance
// released while a context other than its own is current (or none) must not
// delete its names: in the current context they may name the host's objects or
// another instance's. Its own context's destruction frees them.
//
// Per thread: each host thread releases its own instances.

namespace ffglex {

// True unless a ScopedForgetGlNames is alive on this thread.
bool GlNamesDeletable();

class ScopedForgetGlNames {
 public:
  explicit ScopedForgetGlNames(bool forget);
  ~ScopedForgetGlNames();
  ScopedForgetGlNames(const ScopedForgetGlNames&) = delete;
  ScopedForgetGlNames& operator=(const ScopedForgetGlNames&) = delete;

 private:
  bool previous_;
};

}  // namespace ffglex
