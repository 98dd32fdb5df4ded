// The numbers of the debris simulation against a small reference computed
// here from the fields the driver produced: a piece hitting the moving body,
// a piece breaking off it with Inertia above 0, drag, life and rotation over
// many frames, the floor rule, drips off a still body, and which of two
// overlapping pieces lies on top.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "debris/Materials.h"
#include "tests/DebrisFixture.h"
#include "tests/DiscPicture.h"

namespace {

using fxtest::Piece;

constexpr int kFragment = 0, kSolid = 1, kLeafPaper = 2, kWater = 3, kViscous = 4, kGasFire = 5, kSparks = 7;

float Fract(float x) { return x - std::floor(x); }
float Hash(float a, float b) {
  float x = Fract(a * 123.34f), y = Fract(b * 456.21f);
  const float t = x * (x + 45.32f) + y * (y + 45.32f);
  x += t;
  y += t;
  return Fract(x * y);
}
float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
// The seed of the n-th debris frame.
float FrameSeed(std::uint32_t n) { return static_cast<float>(n % 9973u) * 0.61803f + 1.0f; }

// A field as the driver made it, read back texel for texel, sampled like a
// linearly filtered texture clamped to its edge.
struct Field {
  int width = 0, height = 0;
  std::vector<float> texels;

  std::array<float, 4> At(float u, float v) const {
    const float x = u * static_cast<float>(width) - 0.5f, y = v * static_cast<float>(height) - 0.5f;
    const float x0 = std::floor(x), y0 = std::floor(y), fx = x - x0, fy = y - y0;
    const auto texel = [&](int tx, int ty) {
      tx = std::clamp(tx, 0, width - 1), ty = std::clamp(ty, 0, height - 1);
      return &texels[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(width) + static_cast<std::size_t>(tx)) * 4];
    };
    const int ix = static_cast<int>(x0), iy = static_cast<int>(y0);
    std::array<float, 4> out{};
    for (int c = 0; c < 4; ++c) {
      const float bottom = texel(ix, iy)[c] * (1 - fx) + texel(ix + 1, iy)[c] * fx;
      const float top = texel(ix, iy + 1)[c] * (1 - fx) + texel(ix + 1, iy + 1)[c] * fx;
      out[static_cast<std::size_t>(c)] = bottom * (1 - fy) + top * fy;
    }
    return out;
  }
  // Central differences of the large blur, 0.004 apart in uv: points into the body.
  std::array<float, 2> Gradient(float u, float v) const {
    const float e = 0.004f;
    return {At(u + e, v)[2] - At(u - e, v)[2], At(u, v + e)[2] - At(u, v - e)[2]};
  }
};

// What one debris frame sees.
struct Scene {
  const Field* mask;     // r mask, g small blur, b large blur
  const Field* physics;  // rg body velocity / 1.6
  float dt, aspect, seed;
  float collide = 1, ground = 1;
};

// One frame of flight of a live piece in slot i, as the debris simulation is
// meant to move it; `hit` tells whether it met the body.
Piece Fly(Piece p, int i, const debris::Material& m, const Scene& s, bool* hit = nullptr) {
  const float mCollide = s.collide * m.mCollide, dt = s.dt, fi = static_cast<float>(i);
  const float L = p.lifeFactor > 0.1f ? p.lifeFactor : 1.0f;
  const float M = (m.mSizeMin + m.mSizeMax) / 2;
  const float tau = m.mTau * std::clamp(p.size / std::max(M, 0.0001f), 0.35f, 2.8f);
  const float K = std::exp(-dt / tau);
  const float Ty = -p.gravity * tau;
  const float Ux = p.vx, Uy = p.vy;
  p.vx = Ux * K;
  p.vy = Ty + (Uy - Ty) * K;
  const float kick = m.mTurb * std::sqrt(dt) * 4;
  p.vx += (Hash(fi, s.seed) - 0.5f) * kick / s.aspect;
  p.vy += (Hash(s.seed, fi + 5) - 0.5f) * kick;
  p.x += Ux * tau * (1 - K);
  p.y += Ty * dt + (Uy - Ty) * tau * (1 - K);

  if (hit) *hit = false;
  const float age = (1 - p.life) * m.mLife;
  if (mCollide > 0 && age > 0.08f && std::abs(p.z) < 0.28f && s.mask->At(p.x, p.y)[0] > 0.5f) {
    const auto g = s.mask->Gradient(p.x, p.y);
    const float gx = g[0] / s.aspect, gy = g[1], gl = std::hypot(gx, gy);
    if (gl > 0.000001f) {
      const float nx = -gx / gl, ny = -gy / gl;
      const auto body = s.physics->At(p.x, p.y);
      const float bx = 1.6f * body[0] * s.aspect, by = 1.6f * body[1];
      float rx = p.vx * s.aspect - bx, ry = p.vy - by;
      const float vn = rx * nx + ry * ny;
      if (vn < 0) {
        if (hit) *hit = true;
        const float tx = rx - vn * nx, ty = ry - vn * ny;
        const float r = m.mRest * mCollide, f = m.mFric * mCollide;
        rx = -r * vn * nx + tx * (1 - f);
        ry = -r * vn * ny + ty * (1 - f);
        p.spin += (tx * ny - ty * nx) * 40 * f;
        p.tiltRate += std::abs(vn) * 6 * f;
        p.vx = (bx + rx) / s.aspect;
        p.vy = by + ry;
      }
      const float depth = std::max((s.mask->At(p.x, p.y)[1] - 0.5f) * 0.03f, 0.0f) + 0.004f;
      p.x += nx / s.aspect * depth * mCollide;
      p.y += ny * depth * mCollide;
    }
  }
  if (s.ground > 0.5f && mCollide > 0 && p.gravity > 0.05f) {
    const float floorLine = 0.03f + p.size * 0.5f;
    if (p.y < floorLine) {
      p.y = floorLine;
      if (p.vy < 0) {
        p.vy = -p.vy * m.mRest;
        if (p.vy < 0.06f) p.vy = 0;
        p.vx *= 1 - m.mFric * 0.7f;
        p.spin *= 0.4f;
        p.tiltRate *= 0.3f;
      }
      p.vx *= std::exp(-dt * 6 * m.mFric);
      p.tilt += (std::round(p.tilt / 3.14159f) * 3.14159f - p.tilt) * 0.25f;
    }
  }
  if (mCollide > 0) {
    if ((p.x < 0 && p.vx < 0) || (p.x > 1 && p.vx > 0)) {
      p.x = std::clamp(p.x, 0.0f, 1.0f);
      p.vx = -p.vx * m.mRest;
    }
  }
  p.vz *= K;
  p.z = std::clamp(p.z + p.vz * dt, -1.1f, 3.0f);
  p.angle += p.spin * dt;
  p.spin *= std::exp(-dt / 1.5f);
  p.tilt += p.tiltRate * dt;
  p.tiltRate *= std::exp(-dt / 2.0f);
  p.life -= dt / (m.mLife * L);
  if (p.x < -0.2f || p.x > 1.2f || p.y < -0.2f || p.y > 1.35f) p.life = 0;
  p.spawned = 0;
  return p;
}

// Where a piece breaks off: the body's velocity there, its speed in aspect
// space, the outward normal and the violence of the move.
struct BreakPoint {
  float bx, by, speed, nx, ny, V;
};

BreakPoint BreakAt(const Scene& s, float qx, float qy) {
  const auto body = s.physics->At(qx, qy);
  const float bx = 1.6f * body[0], by = 1.6f * body[1];
  const float speed = std::hypot(bx * s.aspect, by);
  const auto g = s.mask->Gradient(qx, qy);
  const float gl = std::hypot(g[0], g[1]);
  return {bx, by, speed, gl > 0.00001f ? -g[0] / gl : 0, gl > 0.00001f ? -g[1] / gl : 0, Smooth(0.15f, 1.2f, speed)};
}

// The piece slot i breaks off at Q, as the material and the fields there say.
// R3 and R4 are handed in: the shader compiler may fold the constant factors
// of h(seed, i x 3) and h(seed x 0.7, i + 11) into one, which moves the hash's
// argument by a rounding and so the whole hash.
Piece Launch(int i, float qx, float qy, const BreakPoint& b, const debris::Material& m, const Scene& s, float inertia,
             float R3, float R4) {
  const float fi = static_cast<float>(i);
  const float R1 = Hash(fi, s.seed + 7), R2 = Hash(fi + 9, s.seed);
  const float bx = b.bx, by = b.by, nx = b.nx, ny = b.ny, V = b.V;

  Piece p;
  p.x = qx, p.y = qy, p.life = 1, p.spawned = 1;
  const float Bx = bx * m.mInherit * inertia, By = by * m.mInherit * inertia;
  const float pop = m.mPop * (0.6f + 0.8f * R3) * (0.5f + V) * inertia;
  p.vx = Bx + nx * pop / s.aspect + (R1 - 0.5f) * 0.14f / s.aspect * (0.5f + V);
  p.vy = By + ny * pop + (R2 - 0.5f) * 0.14f * (0.5f + V);
  p.vz = (R4 - 0.5f) * 2 * (m.mPop * 1.8f + 0.15f) * (0.4f + V) * inertia;
  p.gravity = m.mG >= 0 && m.mG < 0.5f ? 0.02f + 0.12f * R1 : m.mG * (0.8f + 0.4f * R1);
  p.spin = (R2 - 0.5f) * 2 * m.mSpin * (0.5f + V);
  p.tiltRate = (R3 - 0.5f) * 2 * (m.mSpin * 1.2f + 0.4f) * (0.4f + V);
  const float M = (m.mSizeMin + m.mSizeMax) / 2, target = m.mSizeBy >= 0 ? m.mSizeMax : m.mSizeMin;
  const float size = (M + (target - M) * V * std::abs(m.mSizeBy)) * (0.65f + 0.7f * R3) * std::exp((R4 - 0.5f) * 1.9f);
  p.size = std::clamp(size, m.mSizeMin * 0.4f, m.mSizeMax * 2);
  // Light pieces are flung harder than the body carries them, heavy ones lag.
  const float W = std::clamp(p.size / std::max(M, 0.0001f), 0.4f, 2.5f);
  const float carry = 0.7f + 0.6f * Fract(R2 * 5.3f);
  p.vx = (p.vx - Bx) / std::sqrt(W) + Bx * carry;
  p.vy = (p.vy - By) / std::sqrt(W) + By * carry;
  p.lifeFactor = 0.6f + 0.8f * Fract(R1 * 7.31f + R4);
  p.phase = R1 * 97;
  return p;
}

// Compares every value of two pieces, relative to the larger of 1 and the
// value; the spin may be given more room (a hit turns the tangential speed
// into spin forty times over, rounding in the normal with it).
void ExpectPiece(const Piece& got, const Piece& want, float tolerance, const std::string& what,
                 float spinTolerance = 0) {
  const char* const names[] = {"x",    "y",     "vx",      "vy",   "life", "gravity", "angle", "spin",
                               "size", "phase", "spawned", "life factor", "z", "vz", "tilt", "tilt rate"};
  for (int k = 0; k < 16; ++k) {
    const float g = (&got.x)[k], w = (&want.x)[k];
    const float allowed = k == 7 ? std::max(tolerance, spinTolerance) : tolerance;
    EXPECT_NEAR(g, w, allowed * std::max(1.0f, std::abs(w))) << what << ": " << names[k];
  }
}

// The frame step the framework derives from host times a 60th of a second apart.
float StepAt(int frame) { return static_cast<float>(frame / 60.0 - (frame - 1) / 60.0); }

// A keyed disc moving right at 0.6 frame widths a second across a 480 x 270
// picture: the output has the analysis fields' own size, so showing a field
// reads it back texel for texel. Every run starts a fresh instance at the same
// host times, so the fields of the last frame are the same in every run.
class DebrisOnTheBody : public fxtest::DebrisFixture {
 protected:
  static constexpr int kW = 480, kH = 270, kFrames = 16;
  static constexpr float kAspect = static_cast<float>(kW) / kH;
  static double DiscX(int frame) { return 0.3 + frame * 0.01; }

  void Begin(float inertia, float material) {
    Create(kW, kH);
    frames_ = 0;
    Set("Scope", 1.0f);
    Set("Edge_Smooth", 0.0f);
    Set("Show", fxtest::kInput);
    Set("Inertia", inertia);
    Set("Debris", 1.0f);
    Set("Material", material);
  }
  void Advance(int frames) {
    for (int f = 0; f < frames; ++f)
      ASSERT_EQ(Frame(ledge_ ? Ledge() : fxtest::Disc(kW, kH, DiscX(frames_))), FF_SUCCESS);
  }

  // Instead of the disc, a still subject over the top 55% of the picture with a
  // straight underside.
  static fxhost::Image Ledge() {
    fxhost::Image image = fxtest::Grey(kW, kH, 0, 0);
    for (int y = kH * 45 / 100; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        std::uint8_t* p = image.Pixel(x, y);
        p[0] = p[1] = p[2] = 150;
        p[3] = 255;
      }
    return image;
  }
  bool ledge_ = false;

  // A field of the last frame, from a run without debris.
  Field LastFrame(fxtest::Show show, float inertia) {
    Begin(inertia, 0.0f);
    Set("Show", static_cast<float>(show));
    Advance(kFrames);
    return {kW, kH, target_->ReadFloats()};
  }

  void ReadFields(float inertia) {
    mask_ = LastFrame(fxtest::kField, inertia);
    physics_ = LastFrame(fxtest::kPhysics, inertia);
  }
  Scene LastScene() const { return {&mask_, &physics_, StepAt(kFrames - 1), kAspect, FrameSeed(kFrames)}; }

  Field mask_, physics_;
};

// Pieces seeded inside the leading edge of the moving disc, each in its own
// slot, one frame: hit head on, overtaken by the surface while moving the same
// way, outrunning it, grazing it, too young to collide, and off the body's depth.
TEST_F(DebrisOnTheBody, APieceInsideTheBodyBouncesOffTheMovingSurfaceAndIsPushedOut) {
  ReadFields(1.0f);
  const Scene scene = LastScene();
  const float cx = static_cast<float>(DiscX(kFrames - 1)), edge = 0.15f / kAspect;
  struct Case {
    const char* name;
    float x, y, vx, vy, life, z;
    bool hits;
  };
  const Case cases[] = {
      {"head on", cx + edge, 0.5f, -0.8f, 0.0f, 0.8f, 0.0f, true},
      {"overtaken", cx + edge, 0.5f, 0.1f, 0.0f, 0.8f, -0.2f, true},
      {"outrunning", cx + edge, 0.5f, 3.0f, 0.0f, 0.8f, 0.0f, false},
      {"grazing", cx + edge * 0.7f, 0.5f + 0.1f, -0.1f, 1.2f, 0.8f, 0.0f, true},
      {"too young", cx + edge, 0.5f, -0.8f, 0.0f, 0.97f, 0.0f, false},
      {"behind the body", cx + edge, 0.5f, -0.8f, 0.0f, 0.8f, 0.3f, false},
  };
  const debris::Material solid = debris::MaterialRow(kSolid);
  std::vector<Piece> seeded(fxtest::kPieceCount);
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    Piece& p = seeded[k];
    const Case& c = cases[k];
    p.x = c.x, p.y = c.y, p.vx = c.vx, p.vy = c.vy, p.life = c.life, p.z = c.z;
    p.gravity = 4.9f, p.size = 0.02f, p.lifeFactor = 1.0f, p.spin = 0.5f, p.tiltRate = 0.2f, p.tilt = 0.1f;
  }
  Begin(1.0f, kSolid + 2);
  Advance(kFrames - 1);
  WritePieces(seeded);
  Advance(1);
  const std::vector<Piece> pieces = ReadPieces();
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    bool hit = false;
    const Piece want = Fly(seeded[k], static_cast<int>(k), solid, scene, &hit);
    ASSERT_EQ(hit, cases[k].hits) << cases[k].name << ": the fixture puts the piece where it should";
    ExpectPiece(pieces[k], want, 2e-4f, cases[k].name, 5e-3f);
  }
}


// With Inertia at 1.5, every piece that breaks off the moving disc in a frame,
// for materials with fixed and with floating gravity and with sizes that grow
// and shrink with the move.
TEST_F(DebrisOnTheBody, APieceBreakingOffTakesTheBodysVelocityAndPopsOutward) {
  constexpr float kInertia = 1.5f;
  ReadFields(kInertia);
  Scene scene = LastScene();
  scene.seed = FrameSeed(1);
  for (const int row : {kSolid, kFragment, kSparks}) {
    // Debris only in the last frame, its first: every slot is free.
    Begin(kInertia, static_cast<float>(row + 2));
    Set("Debris", 0.0f);
    Advance(kFrames - 1);
    Set("Debris", 1.0f);
    Advance(1);
    const debris::Material material = debris::MaterialRow(row);
    int spawned = 0;
    const std::vector<Piece> pieces = ReadPieces();
    for (int i = 0; i < fxtest::kPieceCount; ++i) {
      const Piece& p = pieces[static_cast<std::size_t>(i)];
      if (p.spawned < 0.5f) continue;
      ++spawned;
      const std::string where = "row " + std::to_string(row) + ", slot " + std::to_string(i);
      const BreakPoint b = BreakAt(scene, p.x, p.y);
      EXPECT_GE(b.speed, 0.15f) << where << ": only a moving body lets pieces break off";
      // The tilt rate and the depth velocity are each linear in one of R3, R4.
      const float R3 = 0.5f + p.tiltRate / (2 * (material.mSpin * 1.2f + 0.4f) * (0.4f + b.V));
      const float R4 = 0.5f + p.vz / (2 * (material.mPop * 1.8f + 0.15f) * (0.4f + b.V) * kInertia);
      EXPECT_TRUE(R3 >= 0 && R3 <= 1 && R4 >= 0 && R4 <= 1) << where << ": R3 " << R3 << ", R4 " << R4;
      ExpectPiece(p, Launch(i, p.x, p.y, b, material, scene, kInertia, R3, R4), 2e-3f, where);
    }
    EXPECT_GT(spawned, 0) << "row " << row;
  }
}

// Known pieces in Full Frame scope: the mask is 1 everywhere, so nothing
// spawns and no piece finds an outline to hit.
class DebrisFlightNumbers : public fxtest::DebrisFixture {
 protected:
  void SetUp() override {
    DebrisFixture::SetUp();
    Create(64, 36);
    Set("Scope", 0.0f);
    Set("Debris", 1.0f);
    Set("Inertia", 0.0f);
    SetMaterialRow(kSolid);
    ASSERT_EQ(Frame(Picture()), FF_SUCCESS);  // makes the stores
  }
  static fxhost::Image Picture() { return fxtest::Grey(64, 36, 128, 255); }
};

// Leaf Paper, held back by the strongest drag: over a third of a second every
// piece follows the exact solution of linear drag towards its terminal velocity,
// with its own time constant set by its size; its life runs out at its own rate;
// spin and tilt rate die away in 1.5 s and 2 s.
TEST_F(DebrisFlightNumbers, DragLifeAndRotationFollowTheirLaws) {
  const debris::Material leaf = debris::MaterialRow(kLeafPaper);
  const float middle = (leaf.mSizeMin + leaf.mSizeMax) / 2;
  struct Case {
    float size, lifeFactor, tau, life;  // tau and the life it lives, seconds
  };
  const Case cases[] = {
      {0.001f, 1.4f, 0.09f * 0.35f, 3 * 1.4f},          // the lightest: a third of the middle constant
      {middle, 0.6f, 0.09f, 3 * 0.6f},                   // the middle size
      {0.036f, 0.0f, 0.09f * 1.5f, 3.0f},                // half again as heavy; no factor yet: 1
      {0.2f, 1.0f, 0.09f * 2.8f, 3.0f},                  // the heaviest
  };
  SetMaterialRow(kLeafPaper);
  std::vector<Piece> seeded(fxtest::kPieceCount);
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    Piece& p = seeded[k];
    p.x = 0.2f + 0.2f * static_cast<float>(k), p.y = 0.9f, p.vx = 0.4f, p.vy = 0.6f;
    p.life = 1, p.gravity = 4.9f, p.size = cases[k].size, p.lifeFactor = cases[k].lifeFactor;
    p.spin = 3, p.tiltRate = 2, p.vz = 0.5f;
  }
  WritePieces(seeded);
  constexpr int kSteps = 20;
  double t = 0, angle = 0, tilt = 0, zSum = 0;
  std::vector<float> steps;
  for (int f = 0; f < kSteps; ++f) {
    const float dt = StepAt(frames_);
    steps.push_back(dt);
    ASSERT_EQ(Frame(Picture()), FF_SUCCESS);
    t += dt;
  }
  const std::vector<Piece> pieces = ReadPieces();
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    const Piece& start = seeded[k];
    const double decay = std::exp(-t / c.tau), terminal = -4.9 * c.tau;
    angle = tilt = zSum = 0;
    double elapsed = 0;
    for (const float dt : steps) {
      angle += 3 * std::exp(-elapsed / 1.5) * dt;
      tilt += 2 * std::exp(-elapsed / 2.0) * dt;
      elapsed += dt;
      zSum += 0.5 * std::exp(-elapsed / c.tau) * dt;
    }
    Piece want = start;
    want.vx = static_cast<float>(0.4 * decay);
    want.vy = static_cast<float>(terminal + (0.6 - terminal) * decay);
    want.x = static_cast<float>(start.x + 0.4 * c.tau * (1 - decay));
    want.y = static_cast<float>(start.y + terminal * t + (0.6 - terminal) * c.tau * (1 - decay));
    want.life = static_cast<float>(1 - t / c.life);
    want.spin = static_cast<float>(3 * std::exp(-t / 1.5));
    want.tiltRate = static_cast<float>(2 * std::exp(-t / 2.0));
    want.angle = static_cast<float>(angle);
    want.tilt = static_cast<float>(tilt);
    want.vz = static_cast<float>(0.5 * decay);
    want.z = static_cast<float>(zSum);
    ExpectPiece(pieces[k], want, 1e-4f, "size " + std::to_string(c.size));
  }
}

// A piece a little above the floor line falling at 1 frame height a second.
TEST_F(DebrisFlightNumbers, OnlyAPieceThatReallyFallsLandsAndOnlyWhileGroundIsAboveHalf) {
  struct Case {
    const char* name;
    int row;
    float ground, gravity;
    bool lands;
  };
  for (const Case c : {Case{"Solid", kSolid, 1.0f, 4.9f, true}, Case{"Ground 0.51", kSolid, 0.51f, 4.9f, true},
                       Case{"Ground 0.5", kSolid, 0.5f, 4.9f, false}, Case{"Ground 0", kSolid, 0.0f, 4.9f, false},
                       Case{"Gas Fire", kGasFire, 1.0f, -0.9f, false},
                       Case{"floating Fragment", kFragment, 1.0f, 0.04f, false},
                       Case{"falling Fragment", kFragment, 1.0f, 0.1f, true}}) {
    SetMaterialRow(c.row);
    Set("Ground", c.ground);
    Piece p;
    p.x = 0.5f, p.vy = -1.0f, p.life = 0.8f, p.gravity = c.gravity, p.size = 0.02f, p.lifeFactor = 1;
    const float floorLine = 0.03f + p.size * 0.5f;
    p.y = floorLine + 0.002f;
    Seed(0, p);
    ASSERT_EQ(Frame(Picture()), FF_SUCCESS);
    const Piece after = ReadPieces()[0];
    if (c.lands) {
      EXPECT_FLOAT_EQ(after.y, floorLine) << c.name;
      EXPECT_GE(after.vy, 0.0f) << c.name << ": no longer falling";
    } else {
      EXPECT_LT(after.y, floorLine - 0.01f) << c.name << ": falls through the floor line";
      EXPECT_LT(after.vy, -0.8f) << c.name;
    }
  }
}

// Two pieces at the same place, one tile red and one blue: whichever slot comes
// later lies on top, behind the effect (seen through its transparent output) as
// in front of it (over its opaque output).
TEST_F(DebrisFlightNumbers, OfTwoOverlappingPiecesTheLaterLiesOnTop) {
  const std::array<std::uint8_t, 4> red{230, 20, 20, 255}, blue{20, 20, 230, 255};
  struct Case {
    float z;
    std::array<std::uint8_t, 4> effect;
  };
  for (const Case c : {Case{0.3f, {0, 0, 0, 0}}, Case{-0.3f, {100, 100, 100, 255}}})
    for (const bool redLater : {false, true}) {
      Create(256, 144);
      frames_ = 0;
      Set("Show", fxtest::kInput);
      Set("Scope", 0.0f);
      Set("Inertia", 0.0f);
      Set("Debris", 1.0f);
      SetMaterialRow(kSolid);
      ASSERT_EQ(Frame(fxtest::Filled(256, 144, c.effect)), FF_SUCCESS);
      Piece p;
      p.x = 0.5f, p.y = 0.5f, p.life = 0.8f, p.size = 0.06f, p.phase = 12.3f, p.lifeFactor = 1, p.z = c.z;
      std::vector<Piece> pieces(fxtest::kPieceCount);
      pieces[10] = pieces[20] = p;
      WritePieces(pieces);
      FillTile(10, redLater ? blue : red);
      FillTile(20, redLater ? red : blue);
      ASSERT_EQ(Frame(fxtest::Filled(256, 144, c.effect)), FF_SUCCESS);
      const auto centre = Centre();
      const float later = redLater ? centre[0] : centre[2], earlier = redLater ? centre[2] : centre[0];
      EXPECT_GT(later, 0.3f) << "z " << c.z << (redLater ? ", red" : ", blue") << " later";
      EXPECT_LT(earlier, 0.2f * later) << "z " << c.z << (redLater ? ", red" : ", blue") << " later";
    }
}

// A still subject: nothing breaks off except drips off its underside. A free
// slot tries with the chance min(Debris x 0.6 x the spawn rate, 0.95), checked
// slot by slot; and it may drip in only one slot-frame in four, so of the
// slot-frames that try, a quarter of those with a drip point among their 24
// candidates drip. That share is estimated from the area where a drip may
// break off.
TEST_F(DebrisOnTheBody, AStillBodyOnlyDripsAndInAQuarterOfTheSlotFramesThatCould) {
  ledge_ = true;
  ReadFields(0.0f);
  const Scene scene = LastScene();
  const fxhost::Image picture = Ledge();
  Field effect{kW, kH, {}};
  for (const std::uint8_t byte : picture.rgba) effect.texels.push_back(byte / 255.0f);
  int dripPoints = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const float u = (x + 0.5f) / kW, v = (y + 0.5f) / kH;
      const BreakPoint b = BreakAt(scene, u, v);
      dripPoints += 1 - std::abs(mask_.At(u, v)[2] - 0.5f) * 2 >= 0.35f && effect.At(u, v)[3] >= 0.6f &&
                    b.ny < -0.55f && b.speed < 0.15f;
    }
  const double found = 1 - std::pow(1 - static_cast<double>(dripPoints) / (kW * kH), 24);

  struct Case {
    int row;
    float amount, chance;
  };
  for (const Case c : {Case{kWater, 1.0f, 0.95f}, Case{kViscous, 1.0f, 0.6f}, Case{kWater, 0.3f, 0.396f}}) {
    Begin(0.0f, static_cast<float>(c.row + 2));
    Set("Debris", c.amount);
    std::vector<Piece> before(fxtest::kPieceCount);
    int tried = 0, drips = 0;
    for (int f = 0; f < 30; ++f) {
      Advance(1);
      const std::vector<Piece> pieces = ReadPieces();
      const float seed = FrameSeed(static_cast<std::uint32_t>(frames_));
      for (int i = 0; i < fxtest::kPieceCount; ++i) {
        const Piece& p = pieces[static_cast<std::size_t>(i)];
        const std::string where =
            "row " + std::to_string(c.row) + ", frame " + std::to_string(f) + ", slot " + std::to_string(i);
        const float tries = Hash(static_cast<float>(i), seed);
        if (before[static_cast<std::size_t>(i)].life > 0 || std::abs(tries - c.chance) < 1e-3f) continue;
        tried += tries < c.chance;
        if (p.spawned < 0.5f) continue;
        ++drips;
        EXPECT_LT(tries, c.chance) << where << ": a slot that does not try spawns nothing";
        EXPECT_EQ(p.vx, 0.0f) << where << ": a drip falls straight";
        EXPECT_EQ(p.vy, -0.05f) << where;
        EXPECT_EQ(p.vz, 0.0f) << where;
        EXPECT_NEAR(p.y, 0.45f, 0.05f) << where << ": off the underside";
      }
      before = pieces;
    }
    const double share = static_cast<double>(drips) / tried;
    std::printf("row %d, Debris %.2f: %d drips in %d slot-frames that tried, %.3f (a quarter of %.3f: %.3f)\n", c.row,
                c.amount, drips, tried, share, found, found / 4);
    EXPECT_NEAR(share, found / 4, found / 4 * 0.25) << "row " << c.row << ", Debris " << c.amount;
  }
}

}  // namespace
