// How far from its drawn centre a piece can still leave a mark. The render pass
// skips a piece wherever its final coverage is 0.001 or less, and most shapes
// end well inside the bounding radius of the piece view (Gas Fire's puffs are
// given room to swell to 3.2 times their size all their life), so listing by
// this reach as well keeps the pixels and spares the shading.
//
// Every bound below holds for the coverage the render pass computes:
// - the local coordinate l is the offset over the size Z after one frame of
//   shutter shrinks it along the travel by at most 1 + B, so |l| is at least
//   the distance over Z + 0.5 v lastDt;
// - a solid shape has no coverage beyond its outline (chip 0.94, polygon 0.82,
//   leaf 0.42 wide by 1 long, grain 1, pixel 0.7 in either axis); the drop ends
//   at 1 along its stretch, the spark's streak at its length along it and where
//   exp(-6 q.y^2) falls below 0.00045 across; the puff is three Gaussian lobes,
//   each bounded on its own;
//   the light mote's halo reaches past the bounding radius, which then decides;
// - melting adds at most 0.35 E blob with blob <= 0.85 exp(-1.6 |l|^2);
// - end-of-life, focus and fade factors only shrink the coverage.
// Outside its circle each of the blob and the puff's three lobes stays below
// 0.000225 and the spark's streak below 0.00045, so the sum stays below the
// 0.001 at which a piece is skipped, with room for rounding.
uniform float mLife, mQuant, mFlutW;
uniform int pieceShape;

const float kCoreReach[9] = float[9](0.95, 0.83, 1.09, 1.0, 0.0, 1.0e6, 1.0, 1.01, 1.0);
const float kStretchReach[9] = float[9](0.0, 0.0, 0.0, 8.0, 0.0, 0.0, 14.0, 0.0, 0.0);
const float kAcrossReach[9] = float[9](0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.14, 0.0, 0.0);
const float kInvisible = 0.000225;

// Whether the circle of radius r around c touches the rectangle lo..hi,
// with room for the rounding of the two passes that compute the piece.
bool touches(vec2 c, float r, vec2 lo, vec2 hi) { return length(clamp(c, lo, hi) - c) <= r * 1.002 + 0.0005; }

// Radius within which w exp(-k s^2) exceeds kInvisible (0 when it never does).
float within(float w, float k) { return w > kInvisible ? sqrt(log(w / kInvisible) / k) : 0.0; }

// Whether the piece can leave a mark in the rectangle lo..hi (aspect space).
bool reaches(PieceView p, vec4 s1, vec2 lo, vec2 hi) {
  int shape = clamp(pieceShape, 0, 8);
  float life = s1.r;
  float a = (1.0 - life) * mLife;
  float E = 1.0 - smoothstep(0.0, 0.5, life);
  float growth = 1.0 + mExpand * (1.0 - life);
  float Z = max(p.z0 * growth * (1.0 + 0.35 * E), 0.0001);
  float shutter = 0.5 * p.v * lastDt;
  float S = Z + shutter;  // a distance over S is at most |l|
  float fade = (1.0 - 0.85 * E) * (1.0 - 0.35 * clamp(abs(p.s3.r) * 0.35, 0.0, 0.6)) * smoothstep(0.0, 0.3, life);
  vec2 centre = p.cp;
  float snap = 0.0;
  if (mQuant > 0.5) {
    snap = 0.71 * max(Z, 0.004);  // the piece snaps to its grid, half a cell away at most
  } else {
    centre += vec2(mFlutA / max(mFlutW, 0.001) * sin(mFlutW * a + p.s2.g), 0.0) * p.k;
  }
  // Melting: at most 0.35 E blob, blob <= 0.85 exp(-1.6 |l|^2).
  if (touches(centre, within(0.35 * 0.85 * E * fade, 1.6) * S + snap, lo, hi)) return true;
  if (shape != 4) {
    float core = kCoreReach[shape] * (Z * (1.0 + kStretchReach[shape] * mStretch * p.v) + shutter) +
                 kAcrossReach[shape] * Z;
    return touches(centre, core + snap, lo, hi);
  }
  // The puff: its middle lobe and the two that roll around it, each a Gaussian
  // in l; a lobe's centre o in l lies at Z R(-angle) o in the offset, stretched
  // by 1 + B along the travel, and the offset from it over S is at most the
  // distance in l.
  float ph = p.s2.g;
  float roll = a * (0.6 + 0.4 * fract(ph));
  float peak = 0.32 * fade / (growth * growth);
  float angle = s1.b + (mFlutW > 0.0 ? 0.7 * sin(mFlutW * a + 1.3 * ph) : 0.0);
  float ca = cos(angle), sa = sin(angle);
  // The snap replaces the shutter's squeeze.
  vec2 u = p.v > 0.0001 && mQuant <= 0.5 ? p.vP / p.v : vec2(0.0);
  float B = shutter / Z;
  vec2 o1 = vec2(cos(ph + roll), sin(ph + roll)) * 0.45;
  vec2 o2 = vec2(cos(1.7 * ph - roll), sin(1.7 * ph - roll)) * 0.4;
  vec2 d1 = vec2(ca * o1.x - sa * o1.y, sa * o1.x + ca * o1.y) * Z;
  vec2 d2 = vec2(ca * o2.x - sa * o2.y, sa * o2.x + ca * o2.y) * Z;
  d1 += u * dot(d1, u) * B;
  d2 += u * dot(d2, u) * B;
  return touches(centre, within(peak, 2.2) * S + snap, lo, hi) ||
         touches(centre + d1, within(0.7 * peak, 3.0) * S + 0.01 * Z + snap, lo, hi) ||
         touches(centre + d2, within(0.6 * peak, 3.5) * S + 0.01 * Z + snap, lo, hi);
}
