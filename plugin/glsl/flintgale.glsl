

// ---------------------------------------------------------------- VELD helpers
#define SETUP vec2 uv = i_uv / maxUV; vec2 P = toP(uv); vec2 tx = 1.0 / resolution; vec4 s4 = srcPM(uv); float a = s4.a; vec3 s = s4.a > 1e-4 ? s4.rgb / s4.a : vec3(0.0); float L = luma(s);

vec3 S(vec2 p) { return srcRGB(p); }
float LU(vec2 p) { return luma(srcRGB(p)); }
float tick(float r) { return floor(time * r); }
float grain(float amt) { return (hash21(gl_FragCoord.xy + fract(time * 13.7) * 97.0) - 0.5) * amt; }

vec3 rgb2hsv(vec3 c) {
  vec4 p = mix(vec4(c.b, c.g, -1.0, 2.0 / 3.0), vec4(c.g, c.b, 0.0, -1.0 / 3.0), step(c.b, c.g));
  vec4 q = mix(vec4(p.x, p.y, p.w, c.r), vec4(c.r, p.y, p.z, p.x), step(p.x, c.r));
  float d = q.x - min(q.w, q.y);
  return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + 1e-10)), d / (q.x + 1e-10), q.x);
}

vec3 hsv2rgb(vec3 c) {
  vec3 t = abs(fract(c.x + vec3(0.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0);
  return c.z * mix(vec3(1.0), clamp(t - 1.0, 0.0, 1.0), c.y);
}

vec3 hueRGB(float h, float sat) { return hsv2rgb(vec3(fract(h), sat, 1.0)); }

float contrastF(float v, float c) { return clamp((v - 0.5) * (1.0 + 2.0 * c) + 0.5, 0.0, 1.0); }

float edgeMag(vec2 uv, float r) {
  vec2 o = r / resolution;
  float tl = LU(uv + vec2(-o.x, o.y)), t = LU(uv + vec2(0.0, o.y)), tr = LU(uv + o);
  float l = LU(uv - vec2(o.x, 0.0)), rt = LU(uv + vec2(o.x, 0.0));
  float bl = LU(uv - o), b = LU(uv - vec2(0.0, o.y)), br = LU(uv + vec2(o.x, -o.y));
  float gx = (tr + 2.0 * rt + br) - (tl + 2.0 * l + bl);
  float gy = (tl + 2.0 * t + tr) - (bl + 2.0 * b + br);
  return sqrt(gx * gx + gy * gy);
}

vec3 blurR(vec2 uv, float r) {
  vec3 sum = S(uv) * 2.0;
  for (int i = 0; i < 8; ++i) {
    float angle = float(i) * 0.785398 + 0.39;
    vec2 d = vec2(cos(angle), sin(angle)) / resolution;
    sum += S(uv + d * r) + S(uv + d * r * 0.5) * 1.5;
  }
  return sum / 22.0;
}

vec2 vor(vec2 q) {
  vec2 c0 = floor(q);
  float d1 = 9.0, d2 = 9.0;
  for (int oy = -1; oy <= 1; ++oy) {
    for (int ox = -1; ox <= 1; ++ox) {
      vec2 id = c0 + vec2(ox, oy);
      float d = length(q - id - hash22(id));
      if (d < d1) {
        d2 = d1;
        d1 = d;
      } else if (d < d2) {
        d2 = d;
      }
    }
  }
  return vec2(d1, d2);
}

vec4 finish(vec3 col, float alpha, vec2 uv) {
  vec4 o = srcPM(uv);
  vec3 base = o.a > 1e-4 ? o.rgb / o.a : vec3(0.0);
  vec3 mixed = mix(base, clamp(vol3D(clamp(col, 0.0, 1.0), uv, Volume_3D), 0.0, 1.0), Mix);
  float aa = mix(o.a, clamp(alpha, 0.0, 1.0), Mix);
  return safePM(vec4(mixed * aa, aa));
}
// ---------------------------------------------------------------- end VELD helpers

void main() {
  SETUP
  vec3 bg = hueRGB(uv.x * 0.8 + uv.y * 0.3 + time * 0.03, 0.55) * 1.05;
  float startAlpha = max(a, Bg);
  vec4 res = vec4(mix(s, bg, Bg * (1.0 - a)) * startAlpha, startAlpha);
  vec2 ctr = vec2(ASPECT() * 0.5, 0.5);
  for (int layer = 0; layer < 4; ++layer) {
    float lf = float(layer);
    float sc = Size * (0.6 + 0.5 * lf);
    float turn = (layer == 0 || layer == 2) ? 1.0 : -1.0;
    float phi = -time * Speed * (0.3 + 0.2 * lf) * turn;
    float m = 1.0 + 0.1 * sin(time * Speed + lf);
    vec2 q = rot2(phi) * (P - ctr) * m;
    vec2 id = floor(q / sc);
    vec3 h = hash32(id + 31.0 * lf);
    if (h.z > Density * 0.5) continue;
    vec2 lp = rot2(h.x * 6.3 + time * Speed * (h.y - 0.5) * 4.0) * (q - (id + 0.5) * sc) / sc;
    float triangle = max(abs(lp.x) * 0.87 + lp.y * 0.5, -lp.y) - 0.28 * (0.6 + 0.6 * h.y);
    float rectangle = max(abs(lp.x), abs(lp.y * 2.2)) - 0.3 * (0.6 + 0.6 * h.y);
    if ((h.x < 0.5 ? triangle : rectangle) > 0.0) continue;
    vec3 col = mix(S(toUV(ctr + (id + 0.5) * sc * 0.6)), hueRGB(h.y + time * 0.05, 0.9), Rainbow);
    col *= 0.7 + 0.5 * h.x;
    if (h.y < 0.2) col = vec3(0.05);
    res = vec4(col, 1.0);
  }
  fragColor = finish(res.a > 1e-4 ? res.rgb / res.a : vec3(0.0), res.a, uv);
}
