#pragma once
// The host side of a soak: a GL context that can be lost and made anew, as a host does
// when its context goes away, the host's own objects in it (a render target and inputs
// of several sizes), and the census taken before any instance lived in it.

#include <array>
#include <optional>

#include "host/core/context/GlContext.h"
#include "host/core/gl/HostFramebuffer.h"
#include "host/core/gl/InputTexture.h"
#include "host/core/gl/ObjectCensus.h"
#include "host/core/base/Options.h"

namespace fxhost {

class SoakContext {
 public:
  // `size` is the instances' first viewport; the target holds viewports up to twice it.
  explicit SoakContext(Size size);
  ~SoakContext();
  SoakContext(const SoakContext&) = delete;
  SoakContext& operator=(const SoakContext&) = delete;

  // Destroys the host's objects and the context, makes a new context and new objects
  // and takes a new baseline. Every instance must be gone.
  void Lose();
  int Losses() const { return losses_; }
  // Makes the context current again after the host worked in another one.
  void MakeCurrent() const { context_->MakeCurrent(); }

  const HostFramebuffer& Target() const { return objects_->target; }
  // Inputs by number, any int: the viewport's size, larger inside a larger hardware
  // size, and smaller, in turn.
  const InputTexture& Input(int number) const;
  const ObjectCensus& Baseline() const { return baseline_; }

 private:
  struct HostObjects {
    explicit HostObjects(Size size);
    HostFramebuffer target;
    std::array<InputTexture, 3> inputs;
  };

  void Make();

  Size size_;
  std::optional<GlContext> context_;
  std::optional<HostObjects> objects_;
  ObjectCensus baseline_;
  int losses_ = 0;
};

}  // namespace fxhost
