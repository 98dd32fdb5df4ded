#include "debris/DebrisTargets.h"

#include "ffgl/ffglex/ScopedFBOBinding.h"
#include "passes/ClearTarget.h"

namespace debris {

bool DebrisTargets::Prepare(const FrameSize& size, bool tiles) {
  const auto tileCount = [](int pixels) { return (pixels + kTilePixels - 1) / kTilePixels; };
  return Follow(effect_, size.renderWidth, size.renderHeight, GL_RGBA8) &&
         Follow(looks_, kPieces, kLookRows, GL_RGBA32F) &&
         (!tiles || Follow(tiles_, tileCount(size.viewWidth), tileCount(size.viewHeight), GL_RGBA32F)) &&
         PrepareStores();
}

// A target at this size, re-made when the size changed; a failed one is gone.
bool DebrisTargets::Follow(ffglex::FFGLFBO& target, int width, int height, GLint format) {
  if (width <= 0 || height <= 0) return false;
  if (target.Exists() && target.GetWidth() == width && target.GetHeight() == height) return true;
  target.Release();
  return target.Initialise(width, height, format);
}

bool DebrisTargets::PrepareStores() {
  if (stateWriters_[1].Exists()) return true;
  // All ten or none: a partly made set is released and tried again next frame,
  // so no pass ever draws into a missing target.
  for (int k = 0; k < 2; ++k) {
    for (int store = 0; store < kStoreCount; ++store) {
      const bool atlas = store == kAtlas;
      if (!stores_[store][k].Initialise(atlas ? kAtlasWidth : kPieces, atlas ? kAtlasHeight : 1,
                                        atlas ? GL_RGBA8 : GL_RGBA32F)) {
        ReleaseStores();
        return false;
      }
    }
    if (!stateWriters_[k].Initialise(
            {&stores_[kState0][k], &stores_[kState1][k], &stores_[kState2][k], &stores_[kState3][k]})) {
      ReleaseStores();
      return false;
    }
  }
  // All slots start free and every tile empty.
  const ffglex::ScopedFBOBinding binding;
  for (auto& pair : stores_)
    for (const auto& target : pair) passes::ClearToZero(target);
  return true;
}

void DebrisTargets::ReleaseStores() {
  for (auto& writer : stateWriters_) writer.Release();
  for (auto& pair : stores_)
    for (auto& target : pair) target.Release();
}

void DebrisTargets::Release() {
  effect_.Release();
  tiles_.Release();
  looks_.Release();
  ReleaseStores();
}

}  // namespace debris
