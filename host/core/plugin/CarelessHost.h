#pragma once
// A host that leaves the state of its own drawing behind when it calls a
// plug-in: odd unpack and pack layouts (row lengths, skips, alignments, byte
// order), a sampler object with mipmapped minification on every texture unit
// a plug-in may use (a texture without mipmaps then samples black through it),
// pixel-unpack and pixel-pack buffers bound and a texture on unit 0. Its GL
// objects live as long as it does.

#include "host/core/gl/GlObject.h"
#include "host/core/plugin/GlStateCheck.h"

namespace fxhost {

class CarelessHost {
 public:
  CarelessHost();

  const HostLeftovers& Leftovers() const { return leftovers_; }

 private:
  GlSampler sampler_;
  GlBuffer unpackBuffer_, packBuffer_;
  GlTexture texture_;
  HostLeftovers leftovers_;
};

}  // namespace fxhost
