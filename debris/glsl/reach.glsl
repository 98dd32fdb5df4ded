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
//   exp(-6 q.y^2) falls below 0.00045 across; the puff's three lobes sit within
//   0.45 of the centre and none falls slower than exp(-2.2 s^2) beyond them;
//   the light mote's halo reaches past the bounding radius, which then decides;
// - melting adds at most 0.35 E blob with blob <= 0.85 exp(-1.6 |l|^2);
// - end-of-life, focus and fade factors only shrink the coverage.
// Each of the core and the blob is kept below 0.00045, so the sum stays below
// the 0.001 at which a piece is skipped, with room for rounding.
uniform float mLife, mQuant, mFlutW;
uniform int pieceShape;

const float kCoreReach[9] = float[9](0.95, 0.83, 1.09, 1.0, 0.0, 1.0e6, 1.0, 1.01, 1.0);
const float kStretchReach[9] = float[9](0.0, 0.0, 0.0, 8.0, 0.0, 0.0, 14.0, 0.0, 0.0);
const float kAcrossReach[9] = float[9](0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.14, 0.0, 0.0);
const float kInvisible = 0.00045;

// The reach around `centre`, where the render pass puts the piece.
float reachOf(PieceView p, float life, out vec2 centre) {
  int shape = clamp(pieceShape, 0, 8);
  float a = (1.0 - life) * mLife;
  float E = 1.0 - smoothstep(0.0, 0.5, life);
  float growth = 1.0 + mExpand * (1.0 - life);
  float Z = max(p.z0 * growth * (1.0 + 0.35 * E), 0.0001);
  float shutter = 0.5 * p.v * lastDt;
  float S = Z + shutter;
  float fade = (1.0 - 0.85 * E) * (1.0 - 0.35 * clamp(abs(p.s3.r) * 0.35, 0.0, 0.6)) * smoothstep(0.0, 0.3, life);
  float core;
  if (shape == 4) {
    float peak = 0.32 * 2.3 * fade / (growth * growth);
    core = (0.45 + sqrt(max(log(peak / kInvisible), 0.0) / 2.2)) * S;
  } else {
    core = kCoreReach[shape] * (Z * (1.0 + kStretchReach[shape] * mStretch * p.v) + shutter) + kAcrossReach[shape] * Z;
  }
  float melt = 0.35 * 0.85 * E * fade;
  float blob = melt > kInvisible ? sqrt(log(melt / kInvisible) / 1.6) * S : 0.0;
  float reach = max(core, blob);
  if (mQuant > 0.5) {
    centre = p.cp;
    reach += 0.71 * max(Z, 0.004);  // the piece snaps to its grid, half a cell away at most
  } else {
    centre = p.cp + vec2(mFlutA / max(mFlutW, 0.001) * sin(mFlutW * a + p.s2.g), 0.0) * p.k;
  }
  return reach;
}
