#pragma once
// The ten debris materials and how one is chosen: a material gives the
// pieces their whole physical character and look; the Debris, Collide,
// Ground and Inertia parameters scale what reaches the shaders.

#include <array>

#include "ffgl/ffglex/FFGLShader.h"

namespace debris {

// One record: lengths in frame heights, times in seconds.
struct Material {
  float mG, mTau, mInherit, mPop, mSpin, mFlutA, mFlutW, mStretch, mExpand, mTwinkle, mAdditive, mLife,
      mSizeMin, mSizeMax, mSpawn, mDrip, mQuant, mTurb;
  int mShape;
  float mSizeBy, mRest, mFric, mCollide;
};

inline constexpr int kMaterialCount = 10;
inline constexpr int kShapeCount = 9;  // mShape 0..8

// Row 0 Fragment, 1 Solid, 2 Leaf Paper, 3 Water, 4 Viscous, 5 Gas Fire,
// 6 Light, 7 Sparks, 8 Sand Dust, 9 Digital.
Material MaterialRow(int row);

// The Material option's value (0 "None", 1 "Auto", 2.. the rows in order) to
// a row, or -1 for no debris. Halves round away from zero; "Auto" and any other
// value below 2 take the effect's default row; rows clamp to 0..9.
int SelectMaterialRow(float materialValue, int defaultMaterial);

// The host parameters that shape the debris, each with its value for an
// effect that lacks it.
struct Controls {
  int row = -1;          // -1: no material chosen
  float amount = 0.0f;   // Debris
  float collide = 1.0f;  // Collide
  float ground = 1.0f;   // Ground
  float inertia = 1.0f;  // Inertia

  // Debris runs only with a material and an amount above 0.001.
  bool Requested() const { return row >= 0 && amount > 0.001f; }
};

// The simulation's material uniforms (mG .. mFloor, amount and inertia) and
// the render pass's (mLife and the look fields; the shape picks the program),
// named in the order the setters send them. A program resolves their
// locations once, after it is compiled.
inline constexpr std::array<const char*, 18> kSimulationUniformNames = {
    "mG",      "mTau",   "mInherit", "mPop",  "mSpin", "mLife",    "mSizeMin", "mSizeMax", "mSpawn",
    "mDrip",   "mTurb",  "mSizeBy",  "mRest", "mFric", "mCollide", "mFloor",   "amount",   "inertia"};
inline constexpr std::array<const char*, 8> kRenderUniformNames = {"mLife",     "mStretch", "mExpand", "mTwinkle",
                                                                   "mAdditive", "mQuant",   "mFlutA",  "mFlutW"};
using SimulationUniforms = std::array<GLint, kSimulationUniformNames.size()>;
using RenderUniforms = std::array<GLint, kRenderUniformNames.size()>;

// For the program in use.
void SetSimulationUniforms(const SimulationUniforms& locations, const Material& material, const Controls& controls);
void SetRenderUniforms(const RenderUniforms& locations, const Material& material);

}  // namespace debris
