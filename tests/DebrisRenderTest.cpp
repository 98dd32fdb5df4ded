// The debris render pass against a small reference computed here: one known
// piece of each of the nine shapes over a known effect output, a few pixels
// around it; where pieces lie against the effect; the floor shadow; and the
// tile list giving exactly the plain loop's pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "debris/Materials.h"
#include "host/core/media/SyntheticClip.h"
#include "platform/Platform.h"
#include "tests/DebrisFixture.h"

namespace {

using fxtest::Piece;

// Recomputes on the CPU the pixel that the render pass should give for one piece over a uniform
// effect, then compares it with what was drawn. Reference works in aspect space: it projects the
// piece, tests its reach, shapes and lights it, then composites piece, shadow and effect as
// premultiplied colour. The DebrisRender fixture must run Start before Draw, since Start creates
// the instance and stores the effect colour that Draw feeds again. Its tests hand Reference the
// piece state read back after the frame. DebrisTileList needs no reference: it compares two
// instances with each other.
struct V2 {
  float x, y;
};
struct V3 {
  float x, y, z;
};
V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
V2 operator*(V2 a, float s) { return {a.x * s, a.y * s}; }
float Dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
float Len(V2 a) { return std::sqrt(Dot(a, a)); }
V3 operator*(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator*(V3 a, V3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
V3 Mix(V3 a, V3 b, float t) { return a * (1 - t) + b * t; }
float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
float Fract(float x) { return x - std::floor(x); }
// Depends on nothing but its two inputs, so a slot number and a time tick give the same value on
// each call. VisibleSlot relies on this to predict the flicker in Reference.
float Hash(float a, float b) {
  float x = Fract(a * 123.34f), y = Fract(b * 456.21f);
  const float t = x * (x + 45.32f) + y * (y + 45.32f);
  return Fract((x + t) * (y + t));
}
struct RGBA {
  V3 c;
  float a;
};
// Undoes premultiplied alpha. At alpha 0.001 or less the division would blow up, so the caller
// picks the colour that stands in.
V3 Straight(RGBA p, V3 fallback) { return p.a > 0.001f ? p.c * (1 / p.a) : fallback; }
// z of the key light mirrored about n.
float Glint(V3 n, float power) {
  const V3 l{-0.4472f, 0.6202f, 0.6202f};
  // The clamp matters because the powers used here, 40 and 50, are even: a negative base would
  // come out positive and light up normals facing away from the light.
  return std::pow(std::max(2 * Dot(n, l) * n.z - l.z, 0.0f), power);
}

struct Scene {
  RGBA effect;  // the effect output, the same everywhere
  RGBA tile;    // the piece's tile, the same all over it
  float aspect, ptime, dt;
};

// One piece over a uniform effect output at P (aspect space): the final pixel.
RGBA Reference(const debris::Material& mat, int i, const Piece& s, const Scene& sc, V2 P) {
  const V3 white{1, 1, 1};
  const RGBA f = sc.effect;
  const V3 env = Straight(f, {0, 0, 0}) * std::min(f.a + 0.15f, 1.0f);
  // Perspective scale: z 0 gives 1, z 0.3 gives 2 / 2.3 = 0.87, z -0.3 gives 2 / 1.7 = 1.18. The
  // 0.35 floor keeps the divisor positive for pieces near or beyond z -2.
  const float k = 2.0f / std::max(2.0f + s.z, 0.35f);
  const V2 O{sc.aspect * 0.5f, 0.5f};
  const V2 centre{O.x + (s.x * sc.aspect - O.x) * k, O.y + (s.y - O.y) * k};
  const V2 vP = V2{s.vx * sc.aspect, s.vy} * k;
  const float v = Len(vP), z0 = s.size * k;
  // Reach around the projected centre, widened for stretch, growth, flutter and the distance moved
  // in a frame. It is part of the expected picture: beyond R nothing of the piece is drawn, even
  // where its shape formula is still above zero.
  const float R = z0 * (1 + mat.mStretch * v * 8) * (1 + mat.mExpand) * 1.7f + mat.mFlutA * 0.2f + v * sc.dt * 1.5f;
  RGBA layer{{0, 0, 0}, 0};
  V3 glow{0, 0, 0};
  float shadow = 0;
  const float height = s.y - 0.03f;
  // Worked out before the reach test, so the shadow shows on floor pixels that the piece itself
  // does not touch.
  if (height < 0.2f && P.y < 0.08f && s.life >= 0.001f) {
    const V2 sp{P.x - centre.x, (P.y - 0.03f) * 5};
    // Fades with height above 0.03: a piece at y 0.17 gives exp(-0.14 * 12) * 0.5, about 0.09 at
    // the darkest point. The 1e-6 floor avoids dividing by zero for a piece of no size.
    shadow = std::exp(-Dot(sp, sp) / std::max(2 * z0 * z0, 1e-6f)) * std::exp(-std::max(height, 0.0f) * 12) * 0.5f;
  }
  const V2 d0 = P - centre;
  const int shape = mat.mShape;
  bool drawn = Len(d0) <= R && s.life > 0;
  float m = 0, th = 0, em = 0, E = 0, B = 0;
  RGBA pc{{0, 0, 0}, 0};
  V2 l{0, 0}, lf{0, 0};
  if (drawn) {
    const float life = s.life, a = (1 - life) * mat.mLife, ph = s.phase;
    // Wear, zero until half the life is gone: life 0.8 gives 0, life 0.35 gives about 0.22. It
    // swells the piece, softens it into a blob and fades it.
    E = 1 - Smooth(0, 0.5f, life);
    const float Z = std::max(z0 * (1 + mat.mExpand * (1 - life)) * (1 + 0.35f * E), 1e-4f);
    V2 d = d0 - V2{mat.mFlutA / std::max(mat.mFlutW, 0.001f) * std::sin(mat.mFlutW * a + ph), 0} * k;
    // Half the distance moved in one frame, measured in piece sizes; this is the motion smear.
    B = v * sc.dt * 0.5f / Z;
    if (v > 1e-4f && shape != 3 && shape != 6) {
      const V2 u = vP * (1 / v);
      // Shrinks the offset along the motion by 1 / (1 + B), which draws the shape 1 + B times
      // longer that way. Shapes 3 and 6 are left out because they add B to their own length; doing
      // both would smear them twice.
      d = d - u * (Dot(d, u) * (1 - 1 / (1 + B)));
    }
    if (mat.mQuant > 0.5f) {
      const float q = std::max(Z, 0.004f);
      // Starts again from P, dropping the flutter and smear offsets above, and measures from the
      // middle of the grid cell holding the centre. With q 0.1, a centre at 0.47 snaps to 0.45.
      d = P - V2{(std::floor(centre.x / q) + 0.5f) * q, (std::floor(centre.y / q) + 0.5f) * q};
    }
    float angle = s.angle, tilt = s.tilt;
    if (mat.mFlutW > 0) {
      angle += 0.7f * std::sin(mat.mFlutW * a + 1.3f * ph);
      tilt += 0.9f * std::sin(0.7f * mat.mFlutW * a + ph);
    }
    // Foreshortening by tilt. The floor stops an edge-on piece from becoming infinitely thin,
    // where the division for lf would fail.
    const float ct = std::cos(tilt), fo = std::max(std::abs(ct), shape == 2 ? 0.38f : 0.2f);
    const float ca = std::cos(angle), sa = std::sin(angle);
    l = V2{ca * d.x + sa * d.y, -sa * d.x + ca * d.y} * (1 / Z);
    lf = {l.x / fo, l.y};
    const V3 n{ca * std::sin(tilt), sa * std::sin(tilt), ct};
    // The absolute value lights both faces of a thin piece; the side turned away is then dimmed to
    // 0.62.
    const float dif = std::abs(Dot(n, {-0.4472f, 0.6202f, 0.6202f})), backside = ct < 0 ? 0.62f : 1.0f;
    const RGBA tile = sc.tile;  // uniform: every lookup in the tile gives it
    const float r = Len(lf);
    const float pi = 3.14159f;
    const auto angleOf = [](V2 p) { return std::abs(p.x) + std::abs(p.y) < 1e-20f ? 0.0f : std::atan2(p.y, p.x); };
    switch (shape) {
      case 0: {
        const float t = angleOf(lf);
        const float rr = 0.72f + 0.14f * std::sin(3 * t + ph) + 0.08f * std::sin(5 * t + 1.7f * ph);
        m = 1 - Smooth(rr - 0.06f, rr, r);
        th = Smooth(rr - 0.12f - (1 - fo) * 0.25f, rr - 0.04f, r) * 0.35f;
        pc = tile;
        break;
      }
      case 1: {
        // Three to five corners, fixed by the phase: 12.3 * 0.37 = 4.551, its fraction times 3 is
        // 1.65, so N = 4.
        const float N = 3 + std::floor(Fract(ph * 0.37f) * 3);
        const float t = angleOf(lf) + ph, sector = 6.28318f / N;
        // Distance from the centre to the polygon's edge in this direction: 1 at a corner, cos(pi
        // / N) at the middle of a side, which is 0.71 for four sides.
        const float rp = std::cos(pi / N) / std::cos(t - std::floor(t / sector) * sector - pi / N);
        m = 1 - Smooth(0.82f * rp - 0.03f, 0.82f * rp, r);
        th = Smooth(0.82f * rp - 0.1f - (1 - fo) * 0.35f, 0.82f * rp - 0.02f, r);
        pc = {tile.c + V3{1, 1, 1} * (0.3f * th * tile.a), tile.a};
        break;
      }
      case 2: {
        const float w = 0.42f * std::pow(std::max(1 - lf.y * lf.y, 0.0f), 0.7f);
        m = (1 - Smooth(w - 0.05f, w, std::abs(lf.x))) * (std::abs(lf.y) <= 1 ? 1.0f : 0.0f);
        th = Smooth(w - 0.1f, w - 0.02f, std::abs(lf.x)) * 0.25f;
        pc = {tile.c * (0.85f + 0.3f * Smooth(-0.4f, 0.4f, lf.x)) +
                  V3{0.12f, 0.14f, 0.05f} * (std::exp(-90 * lf.x * lf.x) * tile.a),
              tile.a};
        break;
      }
      case 3: {
        // A piece at rest has no direction of travel, so it gets a fixed one rather than a
        // division by zero.
        const V2 u = v > 1e-4f ? vP * (1 / v) : V2{0, -1};
        V2 q = V2{Dot(d, u), u.x * d.y - u.y * d.x} * (1 / Z);
        q.x /= 1 + mat.mStretch * v * 8 + B;
        m = 1 - Smooth(0.85f, 1, Len(q));
        const V3 body = Straight(tile, {0.6f, 0.6f, 0.6f});
        // Treats the drop as a dome. The clamp is for pixels with q beyond 1 / 0.9, where the root
        // would be of a negative number.
        const V3 nd{0.9f * q.x, 0.9f * q.y, std::sqrt(std::max(1 - 0.81f * Dot(q, q), 0.0f))};
        const float rim = std::pow(1 - nd.z, 3.0f);
        pc = {Mix(body * 1.05f + V3{0.08f, 0.08f, 0.08f}, env + body * 0.6f + V3{0.25f, 0.25f, 0.25f}, rim) +
                  white * (Glint(nd, 50) * 1.6f),
              0.85f + 0.15f * rim};
        break;
      }
      case 4: {
        const float roll = a * (0.6f + 0.4f * Fract(ph));
        const V2 o1 = V2{std::cos(ph + roll), std::sin(ph + roll)} * 0.45f;
        const V2 o2 = V2{std::cos(1.7f * ph - roll), std::sin(1.7f * ph - roll)} * 0.4f;
        m = (std::exp(-2.2f * Dot(l, l)) + 0.7f * std::exp(-3 * Dot(l - o1, l - o1)) +
             0.6f * std::exp(-3.5f * Dot(l - o2, l - o2))) * 0.32f;
        pc = {Straight(tile, {0.5f, 0.5f, 0.5f}), 1};
        // Here the material decides how much is emitted light; the other shapes are fixed at 0 or
        // 1.
        em = mat.mAdditive;
        break;
      }
      case 5: {
        const float tw = 0.55f + 0.45f * std::sin(sc.ptime * (14 + 10 * Fract(ph)) + 5 * ph);
        m = (std::exp(-14 * Dot(l, l)) + (std::exp(-22 * std::abs(l.x)) * std::exp(-1.5f * l.y * l.y) +
                                           std::exp(-22 * std::abs(l.y)) * std::exp(-1.5f * l.x * l.x)) * 0.5f) *
            (1 + (tw - 1) * mat.mTwinkle);
        pc = {Mix(Straight(tile, white), white, 0.35f) * 1.6f, 1};
        em = 1;
        break;
      }
      case 6: {
        const V2 u = v > 1e-4f ? vP * (1 / v) : V2{0, 1};
        const V2 q = V2{Dot(d, u), u.x * d.y - u.y * d.x} * (1 / Z);
        const float L = 1 + mat.mStretch * v * 14 + B, along = std::clamp(q.x / L, -1.0f, 0.3f);
        // Along the motion the streak rises from its tail at -1 to full at -0.2, then ends between
        // 0 and 0.3, so nearly all of it trails behind the piece.
        m = std::exp(-6 * q.y * q.y) * Smooth(-1, -0.2f, along) * (1 - Smooth(0, 0.3f, q.x / L));
        m *= 1 + (0.7f + 0.3f * std::sin(sc.ptime * 30 + 7 * ph) - 1) * mat.mTwinkle;
        const float cool = Smooth(0, 1, a / std::max(mat.mLife, 0.001f));
        pc = {Mix(Mix(Straight(tile, {1, 0.7f, 0.3f}), {1, 0.95f, 0.8f}, 0.4f) * 1.8f, {1, 0.35f, 0.08f}, 0.6f * cool),
              1};
        em = 1;
        break;
      }
      case 7:
        m = 1 - Smooth(0.7f, 1, Len(l));
        pc = {Straight(tile, {0.7f, 0.7f, 0.7f}) * (0.8f + 0.4f * Hash(static_cast<float>(i), 3)), 1};
        break;
      default: {
        // Redrawn 15 times per unit of ptime. Hiding the piece leaves its floor shadow in place,
        // as that was computed earlier.
        if (Hash(static_cast<float>(i), std::floor(sc.ptime * 15)) < 0.18f) {
          drawn = false;
          break;
        }
        // Uses d, not the turned l, so the square stays aligned with the screen whatever the
        // angle.
        const V2 lq = d * (1 / Z);
        const float sq = std::max(std::abs(lq.x), std::abs(lq.y));
        m = sq <= 0.7f ? 1.0f : 0.0f;
        th = sq >= 0.55f ? 0.4f : 0.0f;
        pc = tile;
      }
    }
    // Emitting shapes get no surface lighting, and shape 3 has already shaded itself.
    if (drawn && em < 0.5f && shape != 3) {
      const V3 albedo = Straight(pc, {0.5f, 0.5f, 0.5f});
      const float nearFloor = std::exp(-std::max(s.y - 0.03f, 0.0f) * 10);
      const V3 bounce = Straight(f, env) * (0.25f * nearFloor);
      V3 colour = albedo * ((0.34f + 0.8f * dif) * backside) + env * albedo * 0.45f + bounce * albedo;
      colour = colour * (1 - 0.45f * th);
      if (shape == 1 || shape == 8) colour = colour + white * (Glint(n, 40) * 0.8f);
      // Caps the straight colour at 1 before multiplying by alpha again, so colour does not exceed
      // alpha at this point.
      pc = {V3{std::min(colour.x, 1.0f), std::min(colour.y, 1.0f), std::min(colour.z, 1.0f)} * pc.a, pc.a};
    }
    // Brightness per piece, from 0.72 to 1.28. It can lift colour above alpha again, which the
    // clamp at the end takes care of.
    pc.c = pc.c * (0.72f + 0.56f * Fract(ph * 3.17f));
    // Spreads the same amount over the grown area: twice the width gives a quarter of the density.
    if (shape == 4) m /= std::pow(1 + mat.mExpand * (1 - life), 2.0f);
    if (shape == 5) m += 0.18f / (1 + 10 * Dot(l, l));
    const float blob = std::exp(-1.6f * Dot(lf, lf)) * 0.85f;
    // At E 0 this leaves m as it is; at E 1 it is the blob-limited value times 0.15.
    m = (m + (std::min(m, blob) + 0.35f * blob - m) * E) * (1 - 0.85f * E);
    m *= 1 - 0.35f * std::clamp(std::abs(s.z) * 0.35f, 0.0f, 0.6f);
    if (s.z > 0) pc.c = pc.c * (1 - std::clamp(0.18f * s.z, 0.0f, 0.45f));
    m *= Smooth(0, 0.3f, life) / (1 + 0.3f * B);
    drawn = drawn && m > 0.001f;
  }
  if (drawn) {
    if (em > 0) {
      glow = pc.c * (m * em);
      // The emitted share leaves the covering layer: with em 1 the piece adds light and covers
      // nothing itself.
      pc = {pc.c * (1 - em), pc.a * (1 - em)};
    }
    layer = {pc.c * m, pc.a * m};
  }
  // Light has no coverage of its own, so its brightest channel serves as alpha.
  const RGBA g{glow, std::clamp(std::max({glow.x, glow.y, glow.z}), 0.0f, 1.0f)};
  const RGBA piece{layer.c + g.c * (1 - layer.a), layer.a + g.a * (1 - layer.a)};
  const bool front = s.z < -0.05f;
  RGBA behind = front ? RGBA{{0, 0, 0}, 0} : piece;
  // The shadow is black and therefore adds alpha alone. It lies behind the effect even when the
  // piece is in front.
  behind.a += shadow * (1 - behind.a);
  const RGBA res{f.c + behind.c * (1 - f.a), f.a + behind.a * (1 - f.a)};
  const RGBA infront = front ? piece : RGBA{{0, 0, 0}, 0};
  RGBA o{infront.c + res.c * (1 - infront.a), infront.a + res.a * (1 - infront.a)};
  // Alpha has to be clamped first, because the colour limits on the next line use it.
  o.a = std::clamp(o.a, 0.0f, 1.0f);
  o.c = {std::clamp(o.c.x, 0.0f, o.a), std::clamp(o.c.y, 0.0f, o.a), std::clamp(o.c.z, 0.0f, o.a)};
  return o;
}

constexpr int kW = 256, kH = 144;
constexpr int kSlot = 17;  // tile column 5, row 1

// Two debris frames of 1/60 s so far.
constexpr float kDt = 1.0f / 60.0f;
const float kClock = std::fmod(kDt + kDt, 4096.0f);

// Digital pixels flicker out one slot-frame in five: a slot that shows now.
int VisibleSlot() {
  // Must use the same threshold and tick as the default case in Reference. At kClock, 1/30 s, the
  // tick is floor(0.5) = 0.
  int i = kSlot;
  while (Hash(static_cast<float>(i), std::floor(kClock * 15)) < 0.18f) ++i;
  return i;
}

class DebrisRender : public fxtest::DebrisFixture {
 protected:
  // A fresh instance over a uniform effect output; the first frame makes the stores.
  void Start(int row, std::array<std::uint8_t, 4> effect) {
    Create(kW, kH);
    // Restarts the clock, so that this first frame and the one in Draw add up to kClock.
    frames_ = 0;
    Set("Show", fxtest::kInput);
    Set("Scope", 0.0f);  // nothing spawns, nothing collides
    Set("Inertia", 0.0f);
    Set("Debris", 1.0f);
    SetMaterialRow(row);
    effect_ = effect;
    ASSERT_EQ(Frame(fxtest::Filled(kW, kH, effect)), FF_SUCCESS);
  }

  // Seeds the piece and its tile, runs a frame; the state the render pass drew.
  Piece Draw(const Piece& piece, std::array<std::uint8_t, 4> tile, int slot = kSlot) {
    Seed(slot, piece);
    FillTile(slot, tile);
    // A fatal assertion cannot be used here, as gtest allows those only in functions returning
    // void.
    EXPECT_EQ(Frame(fxtest::Filled(kW, kH, effect_)), FF_SUCCESS);
    return ReadPieces()[static_cast<std::size_t>(slot)];
  }

  static RGBA Colour(std::array<std::uint8_t, 4> c) {
    return {{c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f}, c[3] / 255.0f};
  }

  std::array<std::uint8_t, 4> effect_{};
};

Piece Sample(float z, float life) {
  Piece p;
  p.x = 0.5f, p.y = 0.45f, p.vx = 0.35f, p.vy = -0.2f;
  p.life = life, p.angle = 0.4f, p.size = 0.09f, p.phase = 12.3f, p.lifeFactor = 1.0f;
  p.z = z, p.tilt = 0.5f;
  return p;
}

TEST_F(DebrisRender, EveryShapeMatchesTheReference) {
  const std::array<std::uint8_t, 4> effect{40, 60, 20, 102}, tile{150, 90, 60, 200};
  for (const int row : {0, 1, 2, 3, 5, 6, 7, 8, 9}) {
    const debris::Material mat = debris::MaterialRow(row);
    const int slot = mat.mShape == 8 ? VisibleSlot() : kSlot;
    // One young piece behind the effect and one worn piece in front, so both compositing paths and
    // the wear terms are compared.
    for (const Piece& start : {Sample(0.3f, 0.8f), Sample(-0.3f, 0.35f)}) {
      Start(row, effect);
      const Piece drawn = Draw(start, tile, slot);
      ASSERT_GT(drawn.life, 0.0f);
      const Scene scene{Colour(effect), Colour(tile), static_cast<float>(kW) / kH, kClock, kDt};
      const std::vector<float> pixels = target_->ReadFloats();
      int covered = 0;
      for (int gy = -6; gy <= 6; ++gy)
        for (int gx = -6; gx <= 6; ++gx) {
          // Samples 13 x 13 pixels, 3 apart, around pixel 128, 64.
          const int px = kW / 2 + gx * 3, py = static_cast<int>(0.45f * kH) + gy * 3;
          const V2 P{(px + 0.5f) / kW * scene.aspect, (py + 0.5f) / kH};
          const RGBA want = Reference(mat, slot, drawn, scene, P);
          const float* got = &pixels[(static_cast<std::size_t>(py) * kW + px) * 4];
          const float expected[4] = {want.c.x, want.c.y, want.c.z, want.a};
          for (int c = 0; c < 4; ++c)
            ASSERT_NEAR(got[c], expected[c], 4e-3f)
                << "row " << row << " z " << start.z << " pixel " << px << ", " << py << " channel " << c;
          // Counts pixels that differ from the bare effect; without this the test could pass with
          // no piece in view.
          covered += std::abs(want.a - scene.effect.a) > 0.02f || std::abs(want.c.x - scene.effect.c.x) > 0.02f;
        }
      EXPECT_GT(covered, 3) << "row " << row << ": the piece shows";
    }
  }
}

TEST_F(DebrisRender, WithoutPiecesTheOutputIsTheEffectWithColourClampedToAlpha) {
  const std::array<std::uint8_t, 4> invalid{200, 50, 30, 100};  // colour above alpha
  Start(1, invalid);
  ASSERT_EQ(Frame(fxtest::Filled(kW, kH, invalid)), FF_SUCCESS);
  const std::vector<float> debris = target_->ReadFloats();
  Set("Material", 0.0f);
  ASSERT_EQ(Frame(fxtest::Filled(kW, kH, invalid)), FF_SUCCESS);
  const std::vector<float> effect = target_->ReadFloats();
  for (std::size_t p = 0; p < effect.size(); p += 4) {
    const float a = effect[p + 3];
    const float clamped[4] = {std::min(effect[p], a), std::min(effect[p + 1], a), std::min(effect[p + 2], a), a};
    for (int c = 0; c < 4; ++c) ASSERT_EQ(debris[p + static_cast<std::size_t>(c)], clamped[c]) << "pixel " << p / 4;
  }
  // Guards the test itself: if the effect's colour were already within alpha, the comparison above
  // would prove nothing about clamping.
  EXPECT_GT(effect[0], effect[3]) << "the effect's colour is above its alpha";
}

TEST_F(DebrisRender, FrontPiecesCoverTheEffectBackPiecesHideBehindIt) {
  const std::array<std::uint8_t, 4> opaque{40, 80, 120, 255};
  for (const float z : {-0.3f, 0.3f}) {
    Start(1, opaque);
    Piece p = Sample(z, 0.8f);
    // At rest, the piece stays over the pixel that is read.
    p.vx = p.vy = 0.0f;
    Draw(p, {250, 250, 250, 255});
    const auto centre = Pixel(kW / 2, static_cast<int>(0.45f * kH));
    const bool changed = std::abs(centre[2] - 120 / 255.0f) > 0.05f;
    EXPECT_EQ(changed, z < -0.05f) << "z " << z;
  }
}

TEST_F(DebrisRender, FloorShadowOnlyBelowTheFloorBand) {
  // A transparent effect means that any alpha found comes from the debris.
  Start(1, {0, 0, 0, 0});
  Piece p = Sample(0.3f, 0.8f);
  // Perspective puts the piece's centre near y 0.21, well above the rows checked below.
  p.y = 0.17f, p.vx = p.vy = 0.0f, p.size = 0.03f;
  Draw(p, {250, 250, 250, 255});
  const int x = kW / 2;
  float below = 0;
  for (int y = 0; y < kH; ++y) {
    const float v = (y + 0.5f) / kH, alpha = Pixel(x, y)[3];
    if (v < 0.08f) {
      below = std::max(below, alpha);
    } else if (v < 0.12f) {
      // The shadow is cut off sharply at 0.08, hence exact zero.
      EXPECT_EQ(alpha, 0.0f) << "row " << y;
    }
  }
  EXPECT_GT(below, 0.01f) << "a shadow under the piece";
  EXPECT_EQ(Pixel(5, 2)[3], 0.0f) << "but not across the whole floor";
}

class DebrisTileList : public fxtest::DebrisFixture {
 protected:
  DebrisTileList() : DebrisFixture(fxtest::kFlintgalePath) {}

  // Frames of the keyed figure with debris, from an instance that visits every
  // piece for every pixel or only the pieces its tile lists.
  std::vector<std::vector<float>> Frames(bool allPieces, float material) {
    platform::SetEnv("FX_DEBRIS_ALL_PIECES", allPieces ? "1" : "0");
    Create(200, 120);  // the switch is read when the programs are compiled
    platform::SetEnv("FX_DEBRIS_ALL_PIECES", "0");
    // Both variants must see the same host times, or their pictures would differ for reasons other
    // than the tile list.
    frames_ = 0;
    Set("Scope", 1.0f);
    Set("Material", material);
    Set("Debris", 1.0f);
    std::vector<std::vector<float>> frames;
    for (int i = 0; i < 10; ++i) {
      // Steps three clip frames at a time, reaching clip frame 27 in ten renders.
      EXPECT_EQ(Frame(fxhost::SyntheticFrame(i * 3, 200, 120, false)), FF_SUCCESS);
      frames.push_back(target_->ReadFloats());
    }
    return frames;
  }
};

// Every material, as each shape has a reach of its own: Fragment, Solid, Leaf
// Paper, Water, Viscous, Gas Fire, Light, Sparks, Sand Dust, Digital.
TEST_F(DebrisTileList, GivesThePlainLoopsPixels) {
  // Material values are the table row plus 2. Comparing inside EXPECT_TRUE keeps a mismatch from
  // printing frames of 96000 floats each.
  for (int material = 2; material <= 11; ++material)
    EXPECT_TRUE(Frames(false, static_cast<float>(material)) == Frames(true, static_cast<float>(material)))
        << "Material " << material;
}

}  // namespace
