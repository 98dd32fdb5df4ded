#pragma once
// The debris system's render targets: the effect target the main pass draws
// into while debris runs, and five ping-pong pairs sharing one index: the four
// 96 x 1 piece states (32-bit float), written together by one framebuffer per
// side, and the 384 x 256 picture atlas; and the looks and tile lists each
// frame makes from them.

#include "ffgl/ffglex/FFGLFBO.h"
#include "passes/MultiTargetFramebuffer.h"

namespace debris {

inline constexpr int kPieces = 96;
inline constexpr int kAtlasWidth = 384, kAtlasHeight = 256;

enum Store { kState0, kState1, kState2, kState3, kAtlas, kStoreCount };

// Rows of the looks target: what the render pass needs of each piece that
// does not depend on the pixel (piece_look.glsl gives the layout).
inline constexpr int kLookRows = 9;

// Output tiles whose pieces the render pass looks up, in pixels a side.
inline constexpr int kTilePixels = 16;

struct FrameSize {
  int renderWidth, renderHeight;  // the internal render size
  int viewWidth, viewHeight;      // the host viewport
};

class DebrisTargets {
 public:
  // Makes the effect target follow the internal render size (and, with
  // `tiles`, the tile list the host viewport), and creates and clears the
  // piece stores once. False when anything is missing: the frame then runs
  // without debris, and a later frame tries again.
  bool Prepare(const FrameSize& size, bool tiles);
  void Release();

  const ffglex::FFGLFBO& Effect() const { return effect_; }
  const ffglex::FFGLFBO& Tiles() const { return tiles_; }
  const ffglex::FFGLFBO& Looks() const { return looks_; }
  const ffglex::FFGLFBO& Current(Store store) const { return stores_[store][index_]; }
  const ffglex::FFGLFBO& Next(Store store) const { return stores_[store][index_ ^ 1]; }
  // Draws into the four next piece states at once (outputs 0 to 3).
  const passes::MultiTargetFramebuffer& NextStates() const { return stateWriters_[index_ ^ 1]; }
  void Flip() { index_ ^= 1; }

 private:
  static bool Follow(ffglex::FFGLFBO& target, int width, int height, GLint format);
  bool PrepareStores();
  void ReleaseStores();

  ffglex::FFGLFBO effect_;
  ffglex::FFGLFBO tiles_;
  ffglex::FFGLFBO looks_;  // kPieces x kLookRows, rewritten every frame before it is read
  ffglex::FFGLFBO stores_[kStoreCount][2];
  passes::MultiTargetFramebuffer stateWriters_[2];
  int index_ = 0;
};

}  // namespace debris
