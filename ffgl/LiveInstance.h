#pragma once
// An instance as the host session holds it. Hosts call from several threads: a
// UI thread may set a parameter while the render thread releases the same
// instance. Every call holds the instance for as long as it runs, so a release
// never destroys it under another call; the last holder destroys it. A call that
// finds the instance released answers FF_FAIL.
//
// The GL calls of one instance (frames, resizes, the release) take turns: a host
// that releases an instance while another thread draws it waits for the frame.

#include <atomic>
#include <memory>
#include <mutex>

#include "ffgl/CFFGLPlugin.h"

namespace ffgl {

class LiveInstance {
 public:
  explicit LiveInstance(std::unique_ptr<CFFGLPlugin> plugin) : plugin_(std::move(plugin)) {}
  // Destroyed by whichever thread lets go last, outside the instance's context
  // or in none: whatever GL names are left are forgotten, not deleted.
  ~LiveInstance();
  LiveInstance(const LiveInstance&) = delete;
  LiveInstance& operator=(const LiveInstance&) = delete;

  // What the host names the instance by.
  const void* Id() const { return plugin_.get(); }
  CFFGLPlugin& Plugin() const { return *plugin_; }

  bool Released() const { return released_.load(std::memory_order_acquire); }
  // Held by the GL calls.
  std::mutex& GlCalls() { return glCalls_; }
  // Releases the GL side (with GlCalls held); false when it was released already.
  bool Release();

 private:
  std::unique_ptr<CFFGLPlugin> plugin_;
  std::mutex glCalls_;
  std::atomic<bool> released_{false};
};

using InstanceHandle = std::shared_ptr<LiveInstance>;

}  // namespace ffgl
