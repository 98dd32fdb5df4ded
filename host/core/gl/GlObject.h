/*
 * Ties the life of a GL name to a C++ object: the handle's constructor asks its kind for a name
 * and its destructor gives the name back to the same kind. Both call into GL, so the context that
 * owns the name must be current at both moments.
 */
#pragma once
// Owning handles for the few kinds of GL object the host makes itself.

#include <GL/glew.h>

#include <utility>

namespace fxhost {

struct TextureKind {
  static GLuint Create();
  static void Destroy(GLuint name);
};
struct FramebufferKind {
  static GLuint Create();
  static void Destroy(GLuint name);
};
struct VertexArrayKind {
  static GLuint Create();
  static void Destroy(GLuint name);
};
struct ProgramKind {
  static GLuint Create();
  static void Destroy(GLuint name);
};
struct SamplerKind {
  static GLuint Create();
  static void Destroy(GLuint name);
};
struct BufferKind {
  static GLuint Create();
  static void Destroy(GLuint name);
};
template <GLenum Stage>
struct ShaderKind {
  static GLuint Create() { return glCreateShader(Stage); }
  static void Destroy(GLuint name) { glDeleteShader(name); }
};

template <class Kind>
class GlObject {
 public:
  GlObject() : name_(Kind::Create()) {}
  ~GlObject() {
    if (name_) Kind::Destroy(name_);
  }
  // Leaves 0 in the source, whose destructor then deletes nothing; this lets a vector of handles
  // grow without losing objects.
  GlObject(GlObject&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
  // Swaps instead of deleting: the old name lives on until `other` is destroyed.
  GlObject& operator=(GlObject&& other) noexcept {
    std::swap(name_, other.name_);
    return *this;
  }
  GlObject(const GlObject&) = delete;
  GlObject& operator=(const GlObject&) = delete;

  GLuint Name() const { return name_; }

 private:
  GLuint name_;
};

using GlTexture = GlObject<TextureKind>;
using GlFramebuffer = GlObject<FramebufferKind>;
using GlVertexArray = GlObject<VertexArrayKind>;
using GlProgram = GlObject<ProgramKind>;
using GlSampler = GlObject<SamplerKind>;
using GlBuffer = GlObject<BufferKind>;
template <GLenum Stage>
using GlShader = GlObject<ShaderKind<Stage>>;

}  // namespace fxhost
