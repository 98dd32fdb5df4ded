/*
 * Keeps every material's constants in one compile-time table and turns a host option into the
 * float uniforms of the debris shaders. SelectMaterialRow maps the option to a row, MaterialRow
 * gathers that column into a Material, and the two setters send parts of it to the simulation and
 * render programs. The functions keep no state between calls. A negative row has to be handled
 * before MaterialRow, which would clamp it to row 0.
 */
#include "debris/Materials.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace debris {
namespace {

using Row = std::array<float, kMaterialCount>;

// One line per field, one column per material, as the materials are usually
// compared: which of them fall, bounce, glow or spin.
struct Table {
  // The members stand in the order of kTable's lines, which fill them by position. A line with
  // fewer than ten values still compiles, and the materials at its end get zero.
  Row mG, mTau, mInherit, mPop, mSpin, mFlutA, mFlutW, mStretch, mExpand, mTwinkle, mAdditive, mLife, mSizeMin,
      mSizeMax, mSpawn, mDrip, mQuant, mTurb;
  // Integers, since the shape is an index and not a quantity; Water and Viscous share shape 3, so
  // ten materials need nine shapes.
  std::array<int, kMaterialCount> mShape;
  Row mSizeBy, mRest, mFric, mCollide;
};

// clang-format off
constexpr Table kTable = {
  //             Fragment Solid   Leaf    Water   Viscous Gas     Light   Sparks  Sand    Digital
  /* mG       */ {0.03f,  4.9f,   4.9f,   4.9f,   4.9f,   -0.9f,  0.0f,   2.2f,   4.9f,   3.0f},
  /* mTau     */ {0.3f,   2.5f,   0.09f,  1.5f,   0.9f,   0.45f,  0.35f,  0.7f,   0.22f,  0.6f},
  /* mInherit */ {2.0f,   1.2f,   1.4f,   1.3f,   0.9f,   0.8f,   0.7f,   1.6f,   1.1f,   1.0f},
  /* mPop     */ {0.13f,  0.35f,  0.2f,   0.45f,  0.15f,  0.1f,   0.08f,  0.3f,   0.15f,  0.12f},
  /* mSpin    */ {3.5f,   6.0f,   1.5f,   0.0f,   0.0f,   0.8f,   0.0f,   0.0f,   0.0f,   0.0f},
  /* mFlutA   */ {0.0f,   0.0f,   0.28f,  0.0f,   0.0f,   0.0f,   0.0f,   0.0f,   0.0f,   0.0f},
  /* mFlutW   */ {0.0f,   0.0f,   5.0f,   0.0f,   0.0f,   0.0f,   0.0f,   0.0f,   0.0f,   0.0f},
  /* mStretch */ {0.0f,   0.0f,   0.0f,   0.12f,  0.25f,  0.0f,   0.0f,   0.35f,  0.05f,  0.0f},
  /* mExpand  */ {0.0f,   0.0f,   0.0f,   0.0f,   0.0f,   2.2f,   0.0f,   0.0f,   0.0f,   0.0f},
  /* mTwinkle */ {0.0f,   0.0f,   0.0f,   0.0f,   0.0f,   0.0f,   1.0f,   0.3f,   0.0f,   0.0f},
  /* mAdditive*/ {0.0f,   0.0f,   0.0f,   0.0f,   0.0f,   0.5f,   1.0f,   1.0f,   0.0f,   0.0f},
  /* mLife    */ {1.8f,   2.2f,   3.0f,   1.4f,   1.6f,   2.0f,   1.0f,   0.9f,   1.6f,   1.2f},
  /* mSizeMin */ {0.012f, 0.012f, 0.016f, 0.004f, 0.008f, 0.02f,  0.006f, 0.004f, 0.003f, 0.008f},
  /* mSizeMax */ {0.034f, 0.03f,  0.032f, 0.012f, 0.022f, 0.045f, 0.016f, 0.01f,  0.007f, 0.02f},
  /* mSpawn   */ {1.0f,   1.0f,   1.0f,   2.2f,   1.0f,   1.2f,   1.6f,   2.0f,   3.0f,   1.2f},
  /* mDrip    */ {0.0f,   0.0f,   0.0f,   1.0f,   1.0f,   0.0f,   0.0f,   0.0f,   0.0f,   0.0f},
  /* mQuant   */ {0.0f,   0.0f,   0.0f,   0.0f,   0.0f,   0.0f,   0.0f,   0.0f,   0.0f,   1.0f},
  /* mTurb    */ {0.0f,   0.0f,   0.0f,   0.0f,   0.0f,   0.25f,  0.05f,  0.0f,   0.02f,  0.0f},
  /* mShape   */ {0,      1,      2,      3,      3,      4,      5,      6,      7,      8},
  /* mSizeBy  */ {0.3f,   1.0f,   0.5f,   -1.0f,  -0.5f,  1.0f,   0.0f,   -0.3f,  0.0f,   0.5f},
  /* mRest    */ {0.25f,  0.45f,  0.1f,   0.05f,  0.0f,   0.0f,   0.0f,   0.5f,   0.2f,   0.3f},
  /* mFric    */ {0.4f,   0.3f,   0.6f,   0.25f,  0.9f,   0.05f,  0.0f,   0.2f,   0.5f,   0.3f},
  /* mCollide */ {1.0f,   1.0f,   1.0f,   1.0f,   1.0f,   1.0f,   0.0f,   1.0f,   1.0f,   1.0f},
};
// clang-format on

}  // namespace

// Reads one column across all the rows of the table. Rows outside the table take the nearest end:
// -1 gives row 0 and 12 gives row 9.
Material MaterialRow(int row) {
  const auto r = static_cast<std::size_t>(std::clamp(row, 0, kMaterialCount - 1));
  const Table& t = kTable;
  // Filled by position, so this order must match the members of Material; two floats swapped here
  // would still compile.
  return {t.mG[r],       t.mTau[r],     t.mInherit[r], t.mPop[r],     t.mSpin[r],    t.mFlutA[r],
          t.mFlutW[r],   t.mStretch[r], t.mExpand[r],  t.mTwinkle[r], t.mAdditive[r], t.mLife[r],
          t.mSizeMin[r], t.mSizeMax[r], t.mSpawn[r],   t.mDrip[r],    t.mQuant[r],   t.mTurb[r],
          t.mShape[r],   t.mSizeBy[r],  t.mRest[r],    t.mFric[r],    t.mCollide[r]};
}

int SelectMaterialRow(float materialValue, int defaultMaterial) {
  // NaN would pass through the clamp below, and lround has no defined result for it.
  if (std::isnan(materialValue)) return -1;
  // A host may send anything; far-off values only need to stay far off.
  const long option = std::lround(std::clamp(materialValue, -1.0e6f, 1.0e6f));
  if (option == 0) return -1;
  const long row = option > 1 ? option - 2 : defaultMaterial;
  // Also bounds defaultMaterial, so -1 leaves this function only through the two returns above.
  return static_cast<int>(std::clamp<long>(row, 0, kMaterialCount - 1));
}

// Sends floats by position: values[i] goes to the location resolved from
// kSimulationUniformNames[i]. Collide is a product, so Light, whose mCollide is 0, stays at 0
// whatever the host sets, while Sand at collide 0.5 sends 0.5.
void SetSimulationUniforms(const SimulationUniforms& locations, const Material& m, const Controls& c) {
  const float values[] = {m.mG,      m.mTau,  m.mInherit, m.mPop,  m.mSpin, m.mLife,
                          m.mSizeMin, m.mSizeMax, m.mSpawn, m.mDrip, m.mTurb, m.mSizeBy,
                          m.mRest,   m.mFric, c.collide * m.mCollide, c.ground, c.amount, c.inertia};
  // Catches a missing or extra value, but not a changed order.
  static_assert(std::size(values) == kSimulationUniformNames.size());
  for (std::size_t i = 0; i < locations.size(); ++i) ffglex::FFGLShader::Set(locations[i], values[i]);
}

// Pairs values and names by index as the simulation setter does; mLife goes to both programs and
// must come from the same material in each.
void SetRenderUniforms(const RenderUniforms& locations, const Material& m) {
  const float values[] = {m.mLife, m.mStretch, m.mExpand, m.mTwinkle, m.mAdditive, m.mQuant, m.mFlutA, m.mFlutW};
  static_assert(std::size(values) == kRenderUniformNames.size());
  for (std::size_t i = 0; i < locations.size(); ++i) ffglex::FFGLShader::Set(locations[i], values[i]);
}

}  // namespace debris
