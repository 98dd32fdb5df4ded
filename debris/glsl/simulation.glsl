// Advances the 96 debris pieces, one texel each, writing the four stores at
// once: 0 position and velocity, 1 life, gravity, angle and spin, 2 size,
// phase, spawned flag and life factor, 3 depth, depth velocity, tilt and tilt
// rate.
in vec2 uv;
layout(location = 0) out vec4 state0;
layout(location = 1) out vec4 state1;
layout(location = 2) out vec4 state2;
layout(location = 3) out vec4 state3;
uniform sampler2D fxTex;     // this frame's effect output
uniform sampler2D s0Tex, s1Tex, s2Tex, s3Tex;
uniform sampler2D physTex;   // rg body velocity (times 1.6 for uv per second)
uniform sampler2D fieldTex;  // r mask, g small blur, b large blur
uniform sampler2D motionTex; // r motion history (the mask field when there is none)
uniform float useMotion, dt, amount, inertia, seed, aspect;
uniform float mG, mTau, mInherit, mPop, mSpin, mLife, mSizeMin, mSizeMax, mSpawn, mDrip, mTurb, mSizeBy, mRest,
    mFric, mCollide, mFloor;

// Central differences of the large blur, 0.004 uv apart: points into the body.
vec2 bodyGradient(vec2 p) {
  const float e = 0.004;
  return vec2(texture(fieldTex, p + vec2(e, 0.0)).b - texture(fieldTex, p - vec2(e, 0.0)).b,
              texture(fieldTex, p + vec2(0.0, e)).b - texture(fieldTex, p - vec2(0.0, e)).b);
}

vec2 bodyVelocity(vec2 p) { return 1.6 * texture(physTex, p).rg; }

float middleSize() { return (mSizeMin + mSizeMax) * 0.5; }

struct Piece {
  vec2 pos, vel;
  float life, gravity, angle, spin;
  float size, phase, spawned, lifeFactor;
  float z, vz, tilt, tiltRate;
};

// A piece inside the body is thrown back relative to the moving surface and
// pushed out of it; grazing hits make it tumble.
void collideWithBody(inout Piece p) {
  vec2 g = bodyGradient(p.pos);
  vec2 gP = vec2(g.x / aspect, g.y);
  float gl = length(gP);
  if (gl <= 0.000001) return;
  vec2 n = -gP / gl;
  vec2 vP = vec2(p.vel.x * aspect, p.vel.y);
  vec2 bv = bodyVelocity(p.pos);
  vec2 bP = vec2(bv.x * aspect, bv.y);
  vec2 vr = vP - bP;
  float vn = dot(vr, n);
  if (vn < 0.0) {
    vec2 vt = vr - vn * n;
    float r = mRest * mCollide;
    float f = mFric * mCollide;
    vr = -r * vn * n + vt * (1.0 - f);
    p.spin += (vt.x * n.y - vt.y * n.x) * 40.0 * f;
    p.tiltRate += abs(vn) * 6.0 * f;
    vec2 v = bP + vr;
    p.vel = vec2(v.x / aspect, v.y);
  }
  float depth = max((texture(fieldTex, p.pos).g - 0.5) * 0.03, 0.0) + 0.004;
  p.pos += vec2(n.x / aspect, n.y) * depth * mCollide;
}

void bounceOnFloor(inout Piece p) {
  float floorLine = 0.03 + p.size * 0.5;
  if (p.pos.y >= floorLine) return;
  p.pos.y = floorLine;
  if (p.vel.y < 0.0) {
    p.vel.y = -p.vel.y * mRest;
    if (p.vel.y < 0.06) p.vel.y = 0.0;  // settled
    p.vel.x *= 1.0 - mFric * 0.7;
    p.spin *= 0.4;
    p.tiltRate *= 0.3;
  }
  p.vel.x *= exp(-dt * 6.0 * mFric);
  const float pi = 3.14159;
  p.tilt += (round(p.tilt / pi) * pi - p.tilt) * 0.25;  // comes to lie flat
}

void fly(inout Piece p, float fi) {
  // Linear drag solved exactly, so the path does not depend on the frame rate;
  // larger pieces are heavier for their area and fall faster.
  float tau = mTau * clamp(p.size / max(middleSize(), 0.0001), 0.35, 2.8);
  float K = exp(-dt / tau);
  vec2 T = vec2(0.0, -p.gravity * tau);
  vec2 U = p.vel;
  p.vel = T + (U - T) * K;
  p.vel += vec2(h(fi, seed) - 0.5, h(seed, fi + 5.0) - 0.5) * mTurb * vec2(1.0 / aspect, 1.0) * sqrt(dt) * 4.0;
  p.pos += T * dt + (U - T) * tau * (1.0 - K);

  float age = (1.0 - p.life) * mLife;
  if (mCollide > 0.0 && age > 0.08 && abs(p.z) < 0.28 && texture(fieldTex, p.pos).r > 0.5) collideWithBody(p);
  if (mFloor > 0.5 && mCollide > 0.0 && p.gravity > 0.05) bounceOnFloor(p);
  if (mCollide > 0.0) {
    if (p.pos.x < 0.0 && p.vel.x < 0.0) {
      p.pos.x = 0.0;
      p.vel.x = -p.vel.x * mRest;
    }
    if (p.pos.x > 1.0 && p.vel.x > 0.0) {
      p.pos.x = 1.0;
      p.vel.x = -p.vel.x * mRest;
    }
  }

  p.vz *= K;
  p.z = clamp(p.z + p.vz * dt, -1.1, 3.0);
  p.angle += p.spin * dt;
  p.spin *= exp(-dt / 1.5);
  p.tilt += p.tiltRate * dt;
  p.tiltRate *= exp(-dt / 2.0);
  p.life -= dt / (mLife * p.lifeFactor);
  if (p.pos.x < -0.2 || p.pos.x > 1.2 || p.pos.y < -0.2 || p.pos.y > 1.35) p.life = 0.0;
}

// A new piece at the outline point Q, flung by the body and popped outward.
void launch(inout Piece p, float fi, vec2 Q, vec2 bv, float speed, vec2 n, bool drip) {
  float R1 = h(fi, seed + 7.0);
  float R2 = h(fi + 9.0, seed);
  float R3 = h(seed, fi * 3.0);
  float R4 = h(seed * 0.7, fi + 11.0);
  float V = smoothstep(0.15, 1.2, speed);  // violence of the move

  p.pos = Q;
  p.z = 0.0;
  p.angle = 0.0;
  p.tilt = 0.0;
  p.life = 1.0;
  p.spawned = 1.0;
  vec2 carried = bv * mInherit * inertia;
  p.vel = drip ? vec2(0.0, -0.05)
               : carried + n * mPop * (0.6 + 0.8 * R3) * (0.5 + V) * vec2(1.0 / aspect, 1.0) * inertia +
                     vec2(R1 - 0.5, R2 - 0.5) * vec2(0.14 / aspect, 0.14) * (0.5 + V);
  p.vz = drip ? 0.0 : (R4 - 0.5) * 2.0 * (mPop * 1.8 + 0.15) * (0.4 + V) * inertia;
  p.gravity = (mG >= 0.0 && mG < 0.5) ? 0.02 + 0.12 * R1 : mG * (0.8 + 0.4 * R1);
  p.spin = (R2 - 0.5) * 2.0 * mSpin * (0.5 + V);
  p.tiltRate = (R3 - 0.5) * 2.0 * (mSpin * 1.2 + 0.4) * (0.4 + V);

  float M = middleSize();
  float target = mSizeBy >= 0.0 ? mSizeMax : mSizeMin;
  float size = (M + (target - M) * V * abs(mSizeBy)) * (0.65 + 0.7 * R3);
  size *= exp((R4 - 0.5) * 1.9);  // tiny bits and a few big chunks
  p.size = clamp(size, mSizeMin * 0.4, mSizeMax * 2.0);
  // Light pieces are flung harder, heavy ones lag.
  float W = clamp(p.size / max(M, 0.0001), 0.4, 2.5);
  if (!drip) p.vel = (p.vel - carried) / sqrt(W) + carried * (0.7 + 0.6 * fract(R2 * 5.3));
  p.lifeFactor = 0.6 + 0.8 * fract(R1 * 7.31 + R4);
  p.phase = R1 * 97.0;
}

// A free slot breaks a piece off where the outline moves and the effect has
// drawn something solid; a slow body only lets drips fall off its underside.
void trySpawn(inout Piece p, float fi) {
  if (h(fi, seed) >= min(amount * 0.6 * mSpawn, 0.95)) return;
  bool mayDrip = h(fi + 3.0, seed * 2.3) <= 0.25;
  for (int k = 0; k < 24; ++k) {
    float fk = float(k);
    vec2 Q = vec2(h(fi * 1.37 + fk, seed * 1.1), h(fk * 2.11 + fi, seed * 1.7 + 3.0));
    vec2 bv = bodyVelocity(Q);
    float speed = length(vec2(bv.x * aspect, bv.y));
    float edge = 1.0 - abs(texture(fieldTex, Q).b - 0.5) * 2.0;
    float motion = useMotion > 0.5 ? texture(motionTex, Q).r : 1.0;
    if (edge < 0.35 || motion < 0.3 || texture(fxTex, Q).a < 0.6) continue;
    vec2 g = bodyGradient(Q);
    float gl = length(g);
    vec2 n = gl > 0.00001 ? -g / gl : vec2(0.0);
    bool drip = mDrip > 0.0 && n.y < -0.55 && speed < 0.15;
    if (speed < 0.15 && !drip) continue;
    if (drip && !mayDrip) continue;
    launch(p, fi, Q, bv, speed, n, drip);
    return;
  }
}

void main() {
  int i = int(gl_FragCoord.x);
  float fi = float(i);
  ivec2 texel = ivec2(i, 0);
  vec4 s0 = texelFetch(s0Tex, texel, 0);
  vec4 s1 = texelFetch(s1Tex, texel, 0);
  vec4 s2 = texelFetch(s2Tex, texel, 0);
  vec4 s3 = texelFetch(s3Tex, texel, 0);
  Piece p = Piece(s0.rg, s0.ba, s1.r, s1.g, s1.b, s1.a, s2.r, s2.g, 0.0, s2.a, s3.r, s3.g, s3.b, s3.a);

  if (p.life > 0.0) {
    float stored = p.lifeFactor;
    p.lifeFactor = stored > 0.1 ? stored : 1.0;
    fly(p, fi);
    p.lifeFactor = stored;
  } else {
    trySpawn(p, fi);
  }

  vec4 outs[4] = vec4[4](vec4(p.pos, p.vel), vec4(max(p.life, 0.0), p.gravity, p.angle, p.spin),
                         vec4(p.size, p.phase, p.spawned, p.lifeFactor), vec4(p.z, p.vz, p.tilt, p.tiltRate));
  // Extreme host values must not leave a broken piece behind: it is freed.
  bool broken = false;
  for (int k = 0; k < 4; ++k) broken = broken || any(isnan(outs[k])) || any(isinf(outs[k]));
  if (broken) outs = vec4[4](vec4(0.0), vec4(0.0), vec4(0.0), vec4(0.0));
  state0 = outs[0];
  state1 = outs[1];
  state2 = outs[2];
  state3 = outs[3];
}
