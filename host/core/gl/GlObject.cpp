/*
 * Makes and deletes GL names one at a time for the handle template in the header, whichever
 * context is current. Apart from programs, the names come from glGen* calls; a texture, buffer,
 * framebuffer or vertex array becomes a real object only when first bound.
 */
#include "host/core/gl/GlObject.h"

namespace fxhost {

GLuint TextureKind::Create() {
  GLuint name = 0;
  glGenTextures(1, &name);
  return name;
}

void TextureKind::Destroy(GLuint name) { glDeleteTextures(1, &name); }

GLuint FramebufferKind::Create() {
  GLuint name = 0;
  glGenFramebuffers(1, &name);
  return name;
}

void FramebufferKind::Destroy(GLuint name) { glDeleteFramebuffers(1, &name); }

GLuint VertexArrayKind::Create() {
  GLuint name = 0;
  glGenVertexArrays(1, &name);
  return name;
}

void VertexArrayKind::Destroy(GLuint name) { glDeleteVertexArrays(1, &name); }

// Returns 0 on failure, which the owning handle later skips.
GLuint ProgramKind::Create() { return glCreateProgram(); }

void ProgramKind::Destroy(GLuint name) { glDeleteProgram(name); }

GLuint SamplerKind::Create() {
  GLuint name = 0;
  glGenSamplers(1, &name);
  return name;
}

void SamplerKind::Destroy(GLuint name) { glDeleteSamplers(1, &name); }

GLuint BufferKind::Create() {
  GLuint name = 0;
  glGenBuffers(1, &name);
  return name;
}

void BufferKind::Destroy(GLuint name) { glDeleteBuffers(1, &name); }

}  // namespace fxhost
