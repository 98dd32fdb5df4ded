/*
 * Asks GL for the current binding on construction and binds that name again when the scope ends.
 */
#pragma once
// Saves the texture bound to a target on the active unit and restores it.

#include <GL/glew.h>

namespace ffglex {

class ScopedTextureBinding {
 public:
  explicit ScopedTextureBinding(GLenum target) : target_(target) {
    glGetIntegerv(BindingQuery(target), &saved_);
  }
  // This acts on whichever unit is active now, so the scope must end with the same unit active as
  // when it began.
  ~ScopedTextureBinding() { glBindTexture(target_, static_cast<GLuint>(saved_)); }
  ScopedTextureBinding(const ScopedTextureBinding&) = delete;
  ScopedTextureBinding& operator=(const ScopedTextureBinding&) = delete;

 private:
  static GLenum BindingQuery(GLenum target) {
    switch (target) {
      case GL_TEXTURE_2D: return GL_TEXTURE_BINDING_2D;
      case GL_TEXTURE_3D: return GL_TEXTURE_BINDING_3D;
      case GL_TEXTURE_2D_ARRAY: return GL_TEXTURE_BINDING_2D_ARRAY;
      case GL_TEXTURE_RECTANGLE: return GL_TEXTURE_BINDING_RECTANGLE;
      // Every target not listed above is queried as a cube map.
      default: return GL_TEXTURE_BINDING_CUBE_MAP;
    }
  }

  GLenum target_;
  GLint saved_ = 0;
};

}  // namespace ffglex
