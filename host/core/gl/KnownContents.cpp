/*
 * Fills textures and buffers with bytes computed from a seed and an index, then computes the same
 * bytes again to see whether anything changed. No copy of the contents is kept, so the constructor
 * and Check must use the same Pattern sizes, seed and loop index. Framebuffers and vertex arrays
 * carry no data and are tested for existence alone.
 */
#include "host/core/gl/KnownContents.h"

#include <array>

namespace fxhost {
namespace {

// Enough to cover the first names of a plug-in's instances in a fresh context.
constexpr int kTextures = 48;
constexpr int kBuffers = 24;
constexpr int kFramebuffers = 8;
constexpr int kVertexArrays = 8;
constexpr int kTextureSide = 2;
constexpr std::size_t kTextureBytes = kTextureSide * kTextureSide * 4;  // RGBA8
constexpr std::size_t kBufferBytes = 64;

// Sums wrap at 256: seed 200 and object 3 start at 200 + 111 = 311, stored as 55, then 66, 77. As
// 37 is odd, objects with indexes below 256 all start with different bytes, so swapped contents
// show up too.
template <std::size_t N>
std::array<std::uint8_t, N> Pattern(std::uint8_t seed, int object) {
  std::array<std::uint8_t, N> bytes{};
  for (std::size_t i = 0; i < N; ++i) bytes[i] = static_cast<std::uint8_t>(seed + 37 * object + 11 * i);
  return bytes;
}

}  // namespace

KnownContents::KnownContents(std::uint8_t seed) : seed_(seed) {
  // With an unpack buffer bound, the data pointers below would be taken as offsets into it.
  glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  for (int i = 0; i < kTextures; ++i) {
    const GLuint name = textures_.emplace_back().Name();
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTextureSide, kTextureSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 Pattern<kTextureBytes>(seed_, i).data());
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  for (int i = 0; i < kBuffers; ++i) {
    glBindBuffer(GL_ARRAY_BUFFER, buffers_.emplace_back().Name());
    glBufferData(GL_ARRAY_BUFFER, kBufferBytes, Pattern<kBufferBytes>(seed_, i).data(), GL_STATIC_DRAW);
  }
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  // A name of these kinds becomes an object on its first binding.
  GLint framebuffer = 0, vertexArray = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
  // Without this binding glIsFramebuffer would answer false for an untouched name, and Check would
  // report it gone.
  for (int i = 0; i < kFramebuffers; ++i) glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_.emplace_back().Name());
  for (int i = 0; i < kVertexArrays; ++i) glBindVertexArray(vertexArrays_.emplace_back().Name());
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
  glBindVertexArray(static_cast<GLuint>(vertexArray));
}

std::vector<std::string> KnownContents::Check() const {
  std::vector<std::string> problems;
  // A bound pack buffer would turn the address of `pixels` into an offset.
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  for (int i = 0; i < kTextures; ++i) {
    const GLuint name = textures_[static_cast<std::size_t>(i)].Name();
    // Existence comes first, because binding a deleted name is an error in a core context and
    // there would be nothing to read.
    if (!glIsTexture(name)) {
      problems.push_back("the host's texture " + std::to_string(name) + " is gone");
      continue;
    }
    std::array<std::uint8_t, kTextureBytes> pixels{};
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (pixels != Pattern<kTextureBytes>(seed_, i))
      problems.push_back("the host's texture " + std::to_string(name) + " holds other pixels");
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  for (int i = 0; i < kBuffers; ++i) {
    const GLuint name = buffers_[static_cast<std::size_t>(i)].Name();
    if (!glIsBuffer(name)) {
      problems.push_back("the host's buffer " + std::to_string(name) + " is gone");
      continue;
    }
    // Starts as zeros, which no pattern equals since neighbouring bytes differ by 11. If the
    // buffer was made smaller, the read fails, leaves the zeros and is reported as other bytes.
    std::array<std::uint8_t, kBufferBytes> bytes{};
    glBindBuffer(GL_ARRAY_BUFFER, name);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, kBufferBytes, bytes.data());
    if (bytes != Pattern<kBufferBytes>(seed_, i))
      problems.push_back("the host's buffer " + std::to_string(name) + " holds other bytes");
  }
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  for (const GlFramebuffer& framebuffer : framebuffers_)
    if (!glIsFramebuffer(framebuffer.Name()))
      problems.push_back("the host's framebuffer " + std::to_string(framebuffer.Name()) + " is gone");
  for (const GlVertexArray& vertexArray : vertexArrays_)
    if (!glIsVertexArray(vertexArray.Name()))
      problems.push_back("the host's vertex array " + std::to_string(vertexArray.Name()) + " is gone");
  return problems;
}

}  // namespace fxhost
