#pragma once
// One GL texture name, deleted with its owner or on Reset. Made and deleted with
// the GL context current; released outside its context, the name is forgotten.

#include <GL/glew.h>

#include "ffgl/ffglex/GlNames.h"

namespace title_card {

class OwnedTexture {
 public:
  OwnedTexture() = default;
  ~OwnedTexture() { Reset(); }
  OwnedTexture(const OwnedTexture&) = delete;
  OwnedTexture& operator=(const OwnedTexture&) = delete;

  GLuint Name() const { return name_; }
  // A new, empty texture name in place of the old one.
  void Create() {
    Reset();
    glGenTextures(1, &name_);
  }
  void Reset() {
    if (name_ && ffglex::GlNamesDeletable()) glDeleteTextures(1, &name_);
    name_ = 0;
  }

 private:
  GLuint name_ = 0;
};

}  // namespace title_card
