// Draws the 96 debris pieces as small lit objects in a shallow 3D space in
// front of and behind the effect, and composites everything into the host's
// picture. No geometry and no blending: one full-screen pass.
in vec2 uv;
out vec4 fragColor;
uniform sampler2D fxTex;     // the effect output, at the internal render size
uniform sampler2D looksTex;  // what each piece looks like this frame, from the looks pass
uniform float aspect;
uniform float mAdditive, mQuant;
// The look is compiled in, one program per shape: a software rasteriser runs
// both sides of every branch, so a shape chosen at run time would cost all nine.
// For the same reason FX_FLUTTER, FX_QUANT and FX_LIT leave out the flutter,
// the pixel snap and the lighting from a shape's program when no material with
// that shape uses them; the uniforms still decide within a program.
const int mShape = FX_SHAPE;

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

vec4 lookOf(int i, int row) { return texelFetch(looksTex, ivec2(i, row), 0); }

// The angle of (x, y), defined everywhere.
float angleOf(float y, float x) { return abs(x) + abs(y) < 1e-20 ? 0.0 : atan(y, x); }

struct Look {
  float m;   // coverage
  vec4 pc;   // premultiplied colour
  float th;  // edge thickness: the side face, in shade
  float em;  // emissive share
};

Look chip(vec2 lf, float fo, float ph, vec2 origin, vec2 tuv) {
  float theta = angleOf(lf.y, lf.x);
  float rr = 0.72 + 0.14 * sin(3.0 * theta + ph) + 0.08 * sin(5.0 * theta + 1.7 * ph);
  float r = length(lf);
  return Look(1.0 - smoothstep(rr - 0.06, rr, r), tile(origin, tuv),
              smoothstep(rr - 0.12 - (1.0 - fo) * 0.25, rr - 0.04, r) * 0.35, 0.0);
}

// sides: 0.82 cos(pi / n), 2 pi / n and pi / n for its n sides.
Look polygon(vec2 lf, float fo, float ph, vec3 sides, vec2 origin, vec2 tuv) {
  float theta = angleOf(lf.y, lf.x) + ph;
  float rp = sides.x / cos(mod(theta, sides.y) - sides.z);
  float r = length(lf);
  float th = smoothstep(rp - 0.1 - (1.0 - fo) * 0.35, rp - 0.02, r);
  vec4 pc = tile(origin, tuv);
  pc.rgb += 0.3 * th * pc.a;  // the polished cut edge catches light
  return Look(1.0 - smoothstep(rp - 0.03, rp, r), pc, th, 0.0);
}

Look leaf(vec2 lf, vec2 origin, vec2 tuv) {
  float w = 0.42 * pow(max(1.0 - lf.y * lf.y, 0.0), 0.7);
  float m = (1.0 - smoothstep(w - 0.05, w, abs(lf.x))) * (abs(lf.y) <= 1.0 ? 1.0 : 0.0);
  vec4 pc = tile(origin, tuv);
  pc.rgb *= 0.85 + 0.3 * smoothstep(-0.4, 0.4, lf.x);
  pc.rgb += vec3(0.12, 0.14, 0.05) * exp(-90.0 * lf.x * lf.x) * pc.a;  // the midrib
  return Look(m, pc, smoothstep(w - 0.1, w - 0.02, abs(lf.x)) * 0.25, 0.0);
}

// A small glass sphere, stretched along its travel u by `stretch`.
Look drop(vec2 d, vec2 u, float stretch, float Z, vec3 body, vec3 env) {
  vec2 q = vec2(dot(d, u), u.x * d.y - u.y * d.x) / Z;
  q.x /= stretch;
  float r = length(q);
  vec3 nd = vec3(0.9 * q, sqrt(max(1.0 - 0.81 * dot(q, q), 0.0)));
  float rim = pow(1.0 - nd.z, 3.0);
  vec3 colour = mix(body * 1.05 + 0.08, env + body * 0.6 + 0.25, rim) + vec3(glint(nd, 50.0) * 1.6);
  return Look(1.0 - smoothstep(0.85, 1.0, r), vec4(colour, 0.85 + 0.15 * rim), 0.0, 0.0);
}

// Three soft lobes rolling around each other: the middle one and two centred at o1, o2.
Look puff(vec2 l, vec2 o1, vec2 o2, vec2 origin) {
  vec2 e1 = l - o1, e2 = l - o2;
  float m = (exp(-2.2 * dot(l, l)) + 0.7 * exp(-3.0 * dot(e1, e1)) + 0.6 * exp(-3.5 * dot(e2, e2))) * 0.32;
  vec3 colour = unpremultiply(tile(origin, clamp(l * 0.15 + 0.5, 0.02, 0.98)), vec3(0.5));
  return Look(m, vec4(colour, 1.0), 0.0, mAdditive);
}

// A dot with a four-pointed star that twinkles by `twinkle`.
Look mote(vec2 l, float twinkle, vec3 colour) {
  float star = exp(-22.0 * abs(l.x)) * exp(-1.5 * l.y * l.y) + exp(-22.0 * abs(l.y)) * exp(-1.5 * l.x * l.x);
  float m = (exp(-14.0 * dot(l, l)) + star * 0.5) * twinkle;
  return Look(m, vec4(colour, 1.0), 0.0, 1.0);
}

// A streak of length len trailing behind the spark along u.
Look spark(vec2 d, vec2 u, float len, float twinkle, float Z, vec3 colour) {
  vec2 q = vec2(dot(d, u), u.x * d.y - u.y * d.x) / Z;
  float along = clamp(q.x / len, -1.0, 0.3);
  float m = exp(-6.0 * q.y * q.y) * smoothstep(-1.0, -0.2, along) * (1.0 - smoothstep(0.0, 0.3, q.x / len));
  m *= twinkle;
  return Look(m, vec4(colour, 1.0), 0.0, 1.0);
}

Look grain(vec2 l, vec3 colour) { return Look(1.0 - smoothstep(0.7, 1.0, length(l)), vec4(colour, 1.0), 0.0, 0.0); }

// A square pixel on its own grid (not rotated).
Look pixel(vec2 d, float Z, vec2 origin) {
  vec2 lq = d / Z;
  float s = max(abs(lq.x), abs(lq.y));
  return Look(s <= 0.7 ? 1.0 : 0.0, tile(origin, clamp(lq * 0.5 + 0.5, 0.02, 0.98)), s >= 0.55 ? 0.4 : 0.0, 0.0);
}

// A piece near the floor casts a soft contact shadow at the bottom of the frame.
void castShadow(int i, Surroundings px) {
  vec4 shadow = lookOf(i, kLookShadow);
  if (shadow.x > 0.5 && uv.y < 0.08) {
    vec2 sp = vec2(px.P.x - lookOf(i, kLookPlace).x, (px.P.y - 0.03) * 5.0);
    floorShadow = max(floorShadow, exp(-dot(sp, sp) / shadow.y) * shadow.z * 0.5);
  }
}

void shadePiece(int i, Surroundings px) {
  vec4 place = lookOf(i, kLookPlace);
  vec2 d0 = px.P - place.xy;
  if (length(d0) > place.z) return;
  vec4 size = lookOf(i, kLookSize), turn = lookOf(i, kLookTurn), spin = lookOf(i, kLookSpin);
  vec4 shapeA = lookOf(i, kLookShapeA), shapeB = lookOf(i, kLookShapeB);
  float Z = size.x, E = size.y, ph = size.z, fo = turn.w;

  vec2 d = d0;
#if FX_FLUTTER
  d -= shapeA.xy;
#endif
  if (mShape != 3 && mShape != 6) d -= turn.xy * dot(d, turn.xy) * turn.z;
#if FX_QUANT
  if (mQuant > 0.5) d = px.P - shapeA.xy;
#endif

  float ca = spin.x, sa = spin.y;
  vec2 l = vec2(ca * d.x + sa * d.y, -sa * d.x + ca * d.y) / Z;
  vec2 lf = vec2(l.x / fo, l.y);

  vec2 origin = tileOrigin(i);
  vec2 tuv = clamp(lf * 0.5 + 0.5, 0.02, 0.98);  // the margin keeps the filter in the tile
  Look look;
  if (mShape == 0) look = chip(lf, fo, ph, origin, tuv);
  else if (mShape == 1) look = polygon(lf, fo, ph, shapeA.xyz, origin, tuv);
  else if (mShape == 2) look = leaf(lf, origin, tuv);
  else if (mShape == 3) look = drop(d, shapeA.xy, shapeA.z, Z, shapeB.rgb, px.env);
  else if (mShape == 4) look = puff(l, shapeA.xy, shapeA.zw, origin);
  else if (mShape == 5) look = mote(l, shapeA.x, shapeB.rgb);
  else if (mShape == 6) look = spark(d, shapeA.xy, shapeA.z, shapeA.w, Z, shapeB.rgb);
  else if (mShape == 7) look = grain(l, shapeB.rgb);
  else look = pixel(d, Z, origin);
  float m = look.m;
  vec4 pc = look.pc;

#if FX_LIT
  if (look.em < 0.5 && mShape != 3) {
    vec4 light = lookOf(i, kLookLight);
    vec3 albedo = unpremultiply(pc, vec3(0.5));
    vec3 bounce = unpremultiply(px.floorTap, px.env) * 0.25 * light.z;
    vec3 colour = albedo * light.x * light.y + px.env * albedo * 0.45 + bounce * albedo;
    colour = mix(colour, colour * 0.55, look.th);
    if (shiny) colour += vec3(light.w);
    pc = vec4(min(colour, 1.0) * pc.a, pc.a);
  }
#endif
  vec4 fade = lookOf(i, kLookFade);
  pc.rgb *= spin.z;  // every piece a little brighter or darker
  if (mShape == 4) m /= shapeB.x;
  if (mShape == 5) m += 0.18 / (1.0 + 10.0 * dot(l, l));
  float blob = exp(-1.6 * dot(lf, lf)) * 0.85;
  m = mix(m, min(m, blob) + 0.35 * blob, E) * fade.x;
  m *= fade.y;
  pc.rgb *= fade.z;
  m *= fade.w;
  if (m <= 0.001) return;

  bool front = size.w > 0.5;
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
