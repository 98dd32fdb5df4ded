/*
 * Makes the objects that a careless host would leave bound and records their names, with odd pixel
 * layouts, in leftovers_; the constructor itself leaves none of them bound, as SetDefaultGlState
 * does the binding.
 */
#include "host/core/plugin/CarelessHost.h"

namespace fxhost {
namespace {

constexpr GLsizeiptr kBufferBytes = 4096;

// What a host left from reading back and uploading pictures of its own.
constexpr PixelStore kUnpack{GL_TRUE, GL_TRUE, 2049, 3, 5, 8, 7, 2};
constexpr PixelStore kPack{GL_TRUE, GL_TRUE, 1031, 2, 3, 1, 5, 1};

void FillBuffer(GLenum target, GLuint buffer) {
  glBindBuffer(target, buffer);
  glBufferData(target, kBufferBytes, nullptr, GL_STREAM_COPY);
  glBindBuffer(target, 0);
}

}  // namespace

CarelessHost::CarelessHost() {
  glSamplerParameteri(sampler_.Name(), GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glSamplerParameteri(sampler_.Name(), GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(sampler_.Name(), GL_TEXTURE_WRAP_T, GL_REPEAT);
  FillBuffer(GL_PIXEL_UNPACK_BUFFER, unpackBuffer_.Name());
  FillBuffer(GL_PIXEL_PACK_BUFFER, packBuffer_.Name());
  // Needs FillBuffer's final unbinding: with an unpack buffer bound, the null pointer would mean
  // offset 0 in that buffer.
  glBindTexture(GL_TEXTURE_2D, texture_.Name());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
  // Bare names, valid only while the members that own the objects live.
  leftovers_ = {kUnpack, kPack, sampler_.Name(), unpackBuffer_.Name(), packBuffer_.Name(), texture_.Name()};
}

}  // namespace fxhost
