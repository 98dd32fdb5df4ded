// What the render pass needs of each piece that does not depend on the pixel:
// its placement, turn, fades, shadow, lighting and the values of its shape,
// worked out once a frame by the looks pass (one column per piece, one row per
// group below) instead of for every pixel the piece may touch. Each value is
// computed as the render pass used to compute it, so the pixels stay the same.
uniform sampler2D atlasTex;  // the tiles the pieces carry

const int kLookPlace = 0;   // cp.xy, the radius it is drawn within (below 0: not drawn), life
const int kLookSize = 1;    // Z, E (melting), ph, 1 when flying at the camera
const int kLookTurn = 2;    // shutter direction u.xy (0 when not squeezed), squeeze 1 - 1 / (1 + B), fo
const int kLookSpin = 3;    // cos and sin of the angle, brightness, unused
const int kLookFade = 4;    // 1 - 0.85 E, focus, haze, end-of-life fade over the shutter
const int kLookShadow = 5;  // 1 when it casts a floor shadow, 2 z0^2 (floored), its fade by height, unused
const int kLookLight = 6;   // 0.34 + 0.8 dif, backside, nearness to the floor, glint
const int kLookShapeA = 7;  // the shape's own values, below
const int kLookShapeB = 8;
const int kLookRows = 9;
// Shape rows: leaf: A.xy the flutter offset; polygon: A = 0.82 cos(pi / sides),
// 2 pi / sides, pi / sides; drop: A.xy its direction, A.z its stretch, B.rgb its
// body; puff: A.xy, A.zw its rolling lobes, B.x its mass divisor; mote: A.x the
// twinkle, B.rgb its colour; spark: A.xy its direction, A.z its length, A.w the
// twinkle, B.rgb its colour; grain: B.rgb its colour; pixel: A.xy its snapped
// centre.

const vec3 keyLight = vec3(-0.4472, 0.6202, 0.6202);  // as the Studio 3D look

vec3 unpremultiply(vec4 c, vec3 fallback) { return c.a > 0.001 ? c.rgb / c.a : fallback; }

vec4 tile(vec2 origin, vec2 w) { return texture(atlasTex, (origin + w) / vec2(12.0, 8.0)); }

vec2 tileOrigin(int i) { return vec2(float(i % 12), float(i / 12)); }

// Mirror of the key light about n, seen from the camera.
float glint(vec3 n, float power) { return pow(max(reflect(-keyLight, n).z, 0.0), power); }
