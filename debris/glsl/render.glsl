// Draws the 96 debris pieces as small lit objects in a shallow 3D space in
// front of and behind the effect, and composites everything into the host's
// picture. No geometry and no blending: one full-screen pass.
in vec2 uv;
out vec4 fragColor;
uniform sampler2D fxTex;     // the effect output, at the internal render size
uniform sampler2D atlasTex;  // the tiles the pieces carry
uniform float ptime, mLife;
uniform float mTwinkle, mAdditive, mQuant, mFlutW;
// The look is compiled in, one program per shape: a software rasteriser runs
// both sides of every branch, so a shape chosen at run time would cost all nine.
// For the same reason FX_FLUTTER, FX_QUANT and FX_LIT leave out the flutter,
// the pixel snap and the lighting from a shape's program when no material with
// that shape uses them; the uniforms still decide within a program.
const int mShape = FX_SHAPE;

const vec3 keyLight = vec3(-0.4472, 0.6202, 0.6202);  // as the Studio 3D look

// What every piece of this pixel shares.
struct Surroundings {
  vec2 P;         // the pixel in aspect space
  vec3 env;       // the effect's colour bouncing onto the pieces
  vec4 floorTap;  // the effect output at the bottom of this column
};

const bool shiny = mShape == 1 || mShape == 8;  // the drop has a highlight of its own

// What the pieces leave behind.
vec4 frontLayer = vec4(0.0), backLayer = vec4(0.0);
vec3 frontGlow = vec3(0.0), backGlow = vec3(0.0);
float floorShadow = 0.0;

vec3 unpremultiply(vec4 c, vec3 fallback) { return c.a > 0.001 ? c.rgb / c.a : fallback; }

// The angle of (x, y), defined everywhere.
float angleOf(float y, float x) { return abs(x) + abs(y) < 1e-20 ? 0.0 : atan(y, x); }

vec4 tile(vec2 origin, vec2 w) { return texture(atlasTex, (origin + w) / vec2(12.0, 8.0)); }

// Mirror of the key light about n, seen from the camera.
float glint(vec3 n, float power) { return pow(max(reflect(-keyLight, n).z, 0.0), power); }

struct Look {
  float m;   // coverage
  vec4 pc;   // premultiplied colour
  float th;  // edge thickness: the side face, in shade
  float em;  // emissive share
};

Look chip(vec2 lf, float fo, float ph, vec2 tileOrigin, vec2 tuv) {
  float theta = angleOf(lf.y, lf.x);
  float rr = 0.72 + 0.14 * sin(3.0 * theta + ph) + 0.08 * sin(5.0 * theta + 1.7 * ph);
  float r = length(lf);
  return Look(1.0 - smoothstep(rr - 0.06, rr, r), tile(tileOrigin, tuv),
              smoothstep(rr - 0.12 - (1.0 - fo) * 0.25, rr - 0.04, r) * 0.35, 0.0);
}

Look polygon(vec2 lf, float fo, float ph, vec2 tileOrigin, vec2 tuv) {
  const float pi = 3.14159;
  float sides = 3.0 + floor(fract(ph * 0.37) * 3.0);
  float theta = angleOf(lf.y, lf.x) + ph;
  float rp = 0.82 * cos(pi / sides) / cos(mod(theta, 6.28318 / sides) - pi / sides);
  float r = length(lf);
  float th = smoothstep(rp - 0.1 - (1.0 - fo) * 0.35, rp - 0.02, r);
  vec4 pc = tile(tileOrigin, tuv);
  pc.rgb += 0.3 * th * pc.a;  // the polished cut edge catches light
  return Look(1.0 - smoothstep(rp - 0.03, rp, r), pc, th, 0.0);
}

Look leaf(vec2 lf, vec2 tileOrigin, vec2 tuv) {
  float w = 0.42 * pow(max(1.0 - lf.y * lf.y, 0.0), 0.7);
  float m = (1.0 - smoothstep(w - 0.05, w, abs(lf.x))) * (abs(lf.y) <= 1.0 ? 1.0 : 0.0);
  vec4 pc = tile(tileOrigin, tuv);
  pc.rgb *= 0.85 + 0.3 * smoothstep(-0.4, 0.4, lf.x);
  pc.rgb += vec3(0.12, 0.14, 0.05) * exp(-90.0 * lf.x * lf.x) * pc.a;  // the midrib
  return Look(m, pc, smoothstep(w - 0.1, w - 0.02, abs(lf.x)) * 0.25, 0.0);
}

// A small glass sphere, stretched along its travel.
Look drop(vec2 d, vec2 vP, float v, float Z, float B, vec2 tileOrigin, vec3 env) {
  vec2 u = v > 0.0001 ? vP / v : vec2(0.0, -1.0);
  vec2 q = vec2(dot(d, u), u.x * d.y - u.y * d.x) / Z;
  q.x /= 1.0 + mStretch * v * 8.0 + B;
  float r = length(q);
  vec3 body = unpremultiply(tile(tileOrigin, vec2(0.5)), vec3(0.6));
  vec3 nd = vec3(0.9 * q, sqrt(max(1.0 - 0.81 * dot(q, q), 0.0)));
  float rim = pow(1.0 - nd.z, 3.0);
  vec3 colour = mix(body * 1.05 + 0.08, env + body * 0.6 + 0.25, rim) + vec3(glint(nd, 50.0) * 1.6);
  return Look(1.0 - smoothstep(0.85, 1.0, r), vec4(colour, 0.85 + 0.15 * rim), 0.0, 0.0);
}

// Three soft lobes rolling around each other.
Look puff(vec2 l, float a, float ph, vec2 tileOrigin) {
  float roll = a * (0.6 + 0.4 * fract(ph));
  vec2 o1 = vec2(cos(ph + roll), sin(ph + roll)) * 0.45;
  vec2 o2 = vec2(cos(1.7 * ph - roll), sin(1.7 * ph - roll)) * 0.4;
  vec2 e1 = l - o1, e2 = l - o2;
  float m = (exp(-2.2 * dot(l, l)) + 0.7 * exp(-3.0 * dot(e1, e1)) + 0.6 * exp(-3.5 * dot(e2, e2))) * 0.32;
  vec3 colour = unpremultiply(tile(tileOrigin, clamp(l * 0.15 + 0.5, 0.02, 0.98)), vec3(0.5));
  return Look(m, vec4(colour, 1.0), 0.0, mAdditive);
}

// A dot with a four-pointed star that twinkles.
Look mote(vec2 l, float ph, vec2 tileOrigin) {
  float tw = 0.55 + 0.45 * sin(ptime * (14.0 + 10.0 * fract(ph)) + 5.0 * ph);
  float star = exp(-22.0 * abs(l.x)) * exp(-1.5 * l.y * l.y) + exp(-22.0 * abs(l.y)) * exp(-1.5 * l.x * l.x);
  float m = (exp(-14.0 * dot(l, l)) + star * 0.5) * mix(1.0, tw, mTwinkle);
  vec3 colour = mix(unpremultiply(tile(tileOrigin, vec2(0.5)), vec3(1.0)), vec3(1.0), 0.35) * 1.6;
  return Look(m, vec4(colour, 1.0), 0.0, 1.0);
}

// A streak trailing behind the spark, white-hot cooling to orange and red.
Look spark(vec2 d, vec2 vP, float v, float Z, float B, float a, float ph, vec2 tileOrigin) {
  vec2 u = v > 0.0001 ? vP / v : vec2(0.0, 1.0);
  vec2 q = vec2(dot(d, u), u.x * d.y - u.y * d.x) / Z;
  float len = 1.0 + mStretch * v * 14.0 + B;
  float along = clamp(q.x / len, -1.0, 0.3);
  float m = exp(-6.0 * q.y * q.y) * smoothstep(-1.0, -0.2, along) * (1.0 - smoothstep(0.0, 0.3, q.x / len));
  m *= mix(1.0, 0.7 + 0.3 * sin(ptime * 30.0 + 7.0 * ph), mTwinkle);
  float cooling = smoothstep(0.0, 1.0, a / max(mLife, 0.001));
  vec3 hot = mix(unpremultiply(tile(tileOrigin, vec2(0.5)), vec3(1.0, 0.7, 0.3)), vec3(1.0, 0.95, 0.8), 0.4) * 1.8;
  return Look(m, vec4(mix(hot, vec3(1.0, 0.35, 0.08), 0.6 * cooling), 1.0), 0.0, 1.0);
}

Look grain(vec2 l, int i, vec2 tileOrigin) {
  vec3 colour = unpremultiply(tile(tileOrigin, vec2(0.5)), vec3(0.7)) * (0.8 + 0.4 * h(float(i), 3.0));
  return Look(1.0 - smoothstep(0.7, 1.0, length(l)), vec4(colour, 1.0), 0.0, 0.0);
}

// A square pixel on its own grid (not rotated).
Look pixel(vec2 d, float Z, vec2 tileOrigin) {
  vec2 lq = d / Z;
  float s = max(abs(lq.x), abs(lq.y));
  return Look(s <= 0.7 ? 1.0 : 0.0, tile(tileOrigin, clamp(lq * 0.5 + 0.5, 0.02, 0.98)), s >= 0.55 ? 0.4 : 0.0, 0.0);
}

// A piece near the floor casts a soft contact shadow at the bottom of the frame.
void castShadow(PieceView p, Surroundings px) {
  float height = p.s0.g - 0.03;
  if (height < 0.2 && uv.y < 0.08 && lifeOf(p.i) >= 0.001) {
    vec2 sp = vec2(px.P.x - p.cp.x, (px.P.y - 0.03) * 5.0);
    floorShadow = max(floorShadow, exp(-dot(sp, sp) / max(2.0 * p.z0 * p.z0, 0.000001)) *
                                       exp(-max(height, 0.0) * 12.0) * 0.5);
  }
}

void shadePiece(PieceView p, Surroundings px) {
  vec2 d0 = px.P - p.cp;
  if (length(d0) > p.radius) return;
  vec4 s1 = texelFetch(s1Tex, ivec2(p.i, 0), 0);
  float life = s1.r;
  if (life <= 0.0) return;
  int i = p.i;
  vec4 s0 = p.s0, s2 = p.s2, s3 = p.s3;
  float z = s3.r, k = p.k, v = p.v, z0 = p.z0;
  vec2 cp = p.cp, vP = p.vP;

  float a = (1.0 - life) * mLife;
  float ph = s2.g;
  float E = 1.0 - smoothstep(0.0, 0.5, life);  // melting over the last half of the life
  float Z = max(z0 * (1.0 + mExpand * (1.0 - life)) * (1.0 + 0.35 * E), 0.0001);

  vec2 d = d0;
#if FX_FLUTTER
  d -= vec2(mFlutA / max(mFlutW, 0.001) * sin(mFlutW * a + ph), 0.0) * k;
#endif
  // One frame of shutter: the piece is drawn stretched by 1 + B along its travel.
  float B = v * lastDt * 0.5 / Z;
  if (v > 0.0001 && mShape != 3 && mShape != 6) {
    vec2 u = vP / v;
    d -= u * dot(d, u) * (1.0 - 1.0 / (1.0 + B));
  }
#if FX_QUANT
  if (mQuant > 0.5) {
    float q = max(Z, 0.004);
    d = px.P - (floor(cp / q) + 0.5) * q;
  }
#endif

  float angle = s1.b, tilt = s3.b;
#if FX_FLUTTER
  if (mFlutW > 0.0) {
    angle += 0.7 * sin(mFlutW * a + 1.3 * ph);
    tilt += 0.9 * sin(0.7 * mFlutW * a + ph);
  }
#endif
  float ct = cos(tilt);
  // Seen edge-on a piece is thin; a leaf keeps more of its face.
  float fo = max(abs(ct), mShape == 2 ? 0.38 : 0.2);
  float ca = cos(angle), sa = sin(angle);
  vec2 l = vec2(ca * d.x + sa * d.y, -sa * d.x + ca * d.y) / Z;
  vec2 lf = vec2(l.x / fo, l.y);
  vec3 n = normalize(vec3(ca * sin(tilt), sa * sin(tilt), ct));
  float dif = abs(dot(n, keyLight));  // both faces lit
  float backside = ct < 0.0 ? 0.62 : 1.0;

  vec2 tileOrigin = vec2(float(i % 12), float(i / 12));
  vec2 tuv = clamp(lf * 0.5 + 0.5, 0.02, 0.98);  // the margin keeps the filter in the tile
  Look look;
  if (mShape == 0) look = chip(lf, fo, ph, tileOrigin, tuv);
  else if (mShape == 1) look = polygon(lf, fo, ph, tileOrigin, tuv);
  else if (mShape == 2) look = leaf(lf, tileOrigin, tuv);
  else if (mShape == 3) look = drop(d, vP, v, Z, B, tileOrigin, px.env);
  else if (mShape == 4) look = puff(l, a, ph, tileOrigin);
  else if (mShape == 5) look = mote(l, ph, tileOrigin);
  else if (mShape == 6) look = spark(d, vP, v, Z, B, a, ph, tileOrigin);
  else if (mShape == 7) look = grain(l, i, tileOrigin);
  else {
    if (h(float(i), floor(ptime * 15.0)) < 0.18) return;  // flickers out about one time in five
    look = pixel(d, Z, tileOrigin);
  }
  float m = look.m;
  vec4 pc = look.pc;

#if FX_LIT
  if (look.em < 0.5 && mShape != 3) {
    vec3 albedo = unpremultiply(pc, vec3(0.5));
    float nearFloor = exp(-max(s0.g - 0.03, 0.0) * 10.0);
    vec3 bounce = unpremultiply(px.floorTap, px.env) * 0.25 * nearFloor;
    vec3 colour = albedo * (0.34 + 0.8 * dif) * backside + px.env * albedo * 0.45 + bounce * albedo;
    colour = mix(colour, colour * 0.55, look.th);
    if (shiny) colour += vec3(glint(n, 40.0) * 0.8);
    pc = vec4(min(colour, 1.0) * pc.a, pc.a);
  }
#endif
  pc.rgb *= 0.72 + 0.56 * fract(ph * 3.17);  // every piece a little brighter or darker
  if (mShape == 4) m /= pow(1.0 + mExpand * (1.0 - life), 2.0);  // a growing puff keeps its mass
  if (mShape == 5) m += 0.18 / (1.0 + 10.0 * dot(l, l));
  float blob = exp(-1.6 * dot(lf, lf)) * 0.85;
  m = mix(m, min(m, blob) + 0.35 * blob, E) * (1.0 - 0.85 * E);
  m *= 1.0 - 0.35 * clamp(abs(z) * 0.35, 0.0, 0.6);  // out of focus
  if (z > 0.0) pc.rgb *= 1.0 - clamp(0.18 * z, 0.0, 0.45);  // farther pieces are hazier and dimmer
  m *= smoothstep(0.0, 0.3, life) / (1.0 + 0.3 * B);
  if (m <= 0.001) return;

  bool front = z < -0.05;  // flying at the camera
  if (look.em > 0.0) {
    if (front) frontGlow += pc.rgb * m * look.em;
    else backGlow += pc.rgb * m * look.em;
    pc *= 1.0 - look.em;
  }
  pc *= m;
  if (front) frontLayer = pc + frontLayer * (1.0 - pc.a);
  else backLayer = pc + backLayer * (1.0 - pc.a);
}

// Whether this draw writes the pixel; every pixel is written by exactly one.
bool drawsHere();
// Calls castShadow for every piece and shadePiece for those that may touch
// this pixel, in piece order.
void visitPieces(Surroundings px);

void main() {
  if (!drawsHere()) discard;
  vec4 f = texture(fxTex, uv);
  vec2 dx = vec2(0.05 / aspect, 0.0), dy = vec2(0.0, 0.05);
  vec4 around = texture(fxTex, uv + dx) + texture(fxTex, uv - dx) + texture(fxTex, uv + dy) + texture(fxTex, uv - dy);
  vec3 env = unpremultiply(around * 0.25, vec3(0.0)) * min(around.a * 0.25 + 0.15, 1.0);
  visitPieces(Surroundings(vec2(uv.x * aspect, uv.y), env, texture(fxTex, vec2(uv.x, 0.04))));

  vec4 backGlowPM = vec4(backGlow, clamp(max(backGlow.r, max(backGlow.g, backGlow.b)), 0.0, 1.0));
  vec4 frontGlowPM = vec4(frontGlow, clamp(max(frontGlow.r, max(frontGlow.g, frontGlow.b)), 0.0, 1.0));
  vec4 behind = backLayer + backGlowPM * (1.0 - backLayer.a);
  behind += vec4(0.0, 0.0, 0.0, floorShadow) * (1.0 - behind.a);
  vec4 res = f + behind * (1.0 - f.a);
  vec4 infront = frontLayer + frontGlowPM * (1.0 - frontLayer.a);
  vec4 o = infront + res * (1.0 - infront.a);
  if (any(isnan(o))) o = f;
  float alpha = clamp(o.a, 0.0, 1.0);
  fragColor = vec4(clamp(o.rgb, vec3(0.0), vec3(alpha)), alpha);
}
