#pragma once
// One GL texture name, deleted with its owner or on Reset. Made and deleted with
// the GL context current; an owner whose context is gone calls nothing here.

#include <GL/glew.h>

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
    if (name_) glDeleteTextures(1, &name_);
    name_ = 0;
  }

 private:
  GLuint name_ = 0;
};

}  // namespace title_card
