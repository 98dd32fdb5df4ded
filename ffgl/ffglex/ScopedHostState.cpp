/*
 * Puts GL into known values when a guard is built and writes the saved ones back when it ends. A
 * thread-local pointer names the innermost guard, so an upload deep inside a pass can reach it
 * without being handed it. Unpack parameters are left out of the entry work and saved at the first
 * upload instead. Both ends of a guard must run on the same thread with the same context current.
 */
#include "ffgl/ffglex/ScopedHostState.h"

#include <cstddef>
#include <utility>

namespace ffglex {
namespace {

struct PixelStoreParameter {
  GLenum name;
  GLint plain;  // the GL default
};

// Indexes here match those of hostUnpack_, so saving and restoring walk both arrays together.
constexpr PixelStoreParameter kUnpack[] = {
    {GL_UNPACK_SWAP_BYTES, GL_FALSE}, {GL_UNPACK_LSB_FIRST, GL_FALSE}, {GL_UNPACK_ROW_LENGTH, 0},
    {GL_UNPACK_SKIP_ROWS, 0},         {GL_UNPACK_SKIP_PIXELS, 0},      {GL_UNPACK_ALIGNMENT, 4},
    {GL_UNPACK_IMAGE_HEIGHT, 0},      {GL_UNPACK_SKIP_IMAGES, 0},
};

// The guard of the host call in progress on this thread.
thread_local ScopedHostState* activeGuard = nullptr;

}  // namespace

void UsePlainPixelStore() {
  if (activeGuard) {
    activeGuard->SavePixelStoreAndSetPlain();
    return;
  }
  for (const PixelStoreParameter& p : kUnpack) glPixelStorei(p.name, p.plain);
}

// The previous guard is kept in outer_, so guards may nest as long as they end in reverse order.
ScopedHostState::ScopedHostState() : outer_(std::exchange(activeGuard, this)) {
  static_assert(sizeof kUnpack / sizeof kUnpack[0] == kUnpackParameters);
  GLint framebuffer = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
  target_.drawFramebuffer = static_cast<GLuint>(framebuffer);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &framebuffer);
  target_.readFramebuffer = static_cast<GLuint>(framebuffer);
  glGetIntegerv(GL_VIEWPORT, target_.viewport);

  for (std::size_t i = 0; i < sizeof kCapabilities / sizeof kCapabilities[0]; ++i) {
    enabled_[i] = glIsEnabled(kCapabilities[i]);
    if (enabled_[i]) glDisable(kCapabilities[i]);
  }
  glGetBooleanv(GL_COLOR_WRITEMASK, colourMask_);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glGetIntegerv(GL_POLYGON_MODE, polygonMode_);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &unpackBuffer_);
  // With a buffer bound here, GL would take an upload's pointer as an offset into that buffer.
  glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
  for (GLuint unit = 0; unit < kTextureUnits; ++unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glGetIntegerv(GL_SAMPLER_BINDING, &samplers_[unit]);
    // A bound sampler object overrides the texture's own filter and wrap settings.
    if (samplers_[unit]) glBindSampler(unit, 0);
  }
  glActiveTexture(GL_TEXTURE0);
}

ScopedHostState::~ScopedHostState() {
  activeGuard = outer_;
  if (pixelStoreSaved_) RestorePixelStore();
  glUseProgram(0);
  for (GLuint unit = 0; unit < kTextureUnits; ++unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (samplers_[unit]) glBindSampler(unit, static_cast<GLuint>(samplers_[unit]));
  }
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(unpackBuffer_));
  glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(polygonMode_[0]));
  glColorMask(colourMask_[0], colourMask_[1], colourMask_[2], colourMask_[3]);
  // Only those found on are enabled again; code inside the guard must switch off what it switches
  // on itself.
  for (std::size_t i = 0; i < sizeof kCapabilities / sizeof kCapabilities[0]; ++i)
    if (enabled_[i]) glEnable(kCapabilities[i]);
  target_.Bind();
  // Bind covers only the draw framebuffer and the viewport.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.readFramebuffer);
}

// Once per host call: later uploads in the same call find the defaults set.
void ScopedHostState::SavePixelStoreAndSetPlain() {
  if (pixelStoreSaved_) return;
  for (int i = 0; i < kUnpackParameters; ++i) {
    glGetIntegerv(kUnpack[i].name, &hostUnpack_[i]);
    // A host row length of 1920 is set to 0 here and put back on exit; an alignment already at 4
    // costs no set call either time.
    if (hostUnpack_[i] != kUnpack[i].plain) glPixelStorei(kUnpack[i].name, kUnpack[i].plain);
  }
  pixelStoreSaved_ = true;
}

void ScopedHostState::RestorePixelStore() const {
  for (int i = 0; i < kUnpackParameters; ++i)
    if (hostUnpack_[i] != kUnpack[i].plain) glPixelStorei(kUnpack[i].name, hostUnpack_[i]);
}

}  // namespace ffglex
