#pragma once
// A parameter of the quick-start layer: a name, a current value and the
// description the host sees. Every parameter but text and file ones reaches
// shaders as a float uniform of the same name.

#include <atomic>
#include <memory>
#include <string>

#include "ffgl/CFFGLPluginManager.h"

namespace ffglqs {

class Param {
 public:
  virtual ~Param() = default;

  const std::string& GetName() const { return info_.name; }
  const ParamInfo& GetInfo() const { return info_; }
  float GetValue() const { return value_.load(std::memory_order_relaxed); }
  // Stores the host's value as this kind of parameter keeps it.
  virtual void SetValue(float value) = 0;
  // The value as text, for the host's parameter display.
  virtual std::string DisplayText() const = 0;

 protected:
  explicit Param(ParamInfo info) : info_(std::move(info)), value_(info_.defaultValue) {}
  void StoreValue(float value) { value_.store(value, std::memory_order_relaxed); }

 private:
  ParamInfo info_;
  // Hosts set values from their interface thread while the render thread draws;
  // a frame takes whichever value is there, whole.
  std::atomic<float> value_;
};

}  // namespace ffglqs
