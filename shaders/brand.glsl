
// ---- brand kit: text lines and a logo, bound by effects built with it ----
uniform sampler2D brandTex;
uniform vec4 brandRow[16];
uniform int brandLines;
uniform sampler2D brandLogo;
uniform vec4 brandLogoInfo;
uniform vec4 brandLogoPos;

bool brandLineValid(int k) { return k >= 0 && k < brandLines && k < 16; }

float brandW(int k) { return brandLineValid(k) ? brandRow[k].w : 0.0; }

float brandInk(int k, vec2 q) {
  if (!brandLineValid(k)) return 0.0;
  vec4 row = brandRow[k];
  if (q.x < 0.0 || q.y < 0.0 || q.x > row.w || q.y > 1.0) return 0.0;
  vec2 t = vec2(q.x / max(row.w, 1e-4) * row.x, mix(row.z, row.y, q.y));
  return textureLod(brandTex, t, 0.0).r;
}

// For lines h high stacked downwards, line k's bottom at firstBottom - k * pitch
// with pitch at least h: the only line whose band [bottom, bottom + h] height y can
// fall in (the cut lies halfway through each gap), so a pixel samples that line
// alone. Out of 0..brandLines-1 when y is above the first or below the last.
int brandLineAt(float y, float firstBottom, float h, float pitch) {
  float below = firstBottom + h - y + 0.5 * (pitch - h);
  return int(clamp(floor(below / max(pitch, 1e-6)), -1.0, 16.0));
}

float brandText(int k, vec2 P, vec2 org, float h) { return brandInk(k, (P - org) / h); }
float brandL(int k, vec2 P, vec2 org, float h) { return brandText(k, P, org, h); }
float brandR(int k, vec2 P, vec2 org, float h) {
  return brandText(k, P, org - vec2(brandW(k) * h, 0.0), h);
}
float brandC(int k, vec2 P, vec2 org, float h) {
  return brandText(k, P, org - vec2(0.5 * brandW(k) * h, 0.0), h);
}
float brandLB(int k, vec2 P, vec2 org, float h, float b) {
  if (b <= 0.0) return brandL(k, P, org, h);
  return max(brandL(k, P, org, h), brandL(k, P - vec2(0.075 * b * h, 0.0), org, h));
}
float brandRB(int k, vec2 P, vec2 org, float h, float b) {
  if (b <= 0.0) return brandR(k, P, org, h);
  return max(brandR(k, P, org, h), brandR(k, P + vec2(0.075 * b * h, 0.0), org, h));
}

int brandPlacement() { return int(floor(brandLogoInfo.z + 0.5)); }
bool brandHasLogo() { return brandLogoInfo.x > 0.5; }
bool brandWithText() { return brandHasLogo() && brandPlacement() == 1; }
float brandLogoAsp() { return max(brandLogoInfo.y, 0.05); }

// The level is explicit: the logo is drawn inside per-pixel branches.
vec4 brandLogoPML(vec2 q, float lod) {
  if (!brandHasLogo() || any(lessThan(q, vec2(0.0))) || any(greaterThan(q, vec2(1.0))))
    return vec4(0.0);
  return textureLod(brandLogo, vec2(q.x, 1.0 - q.y), lod) * brandLogoInfo.w;
}
float brandLogoLod(float h) {
  return max(0.0, log2(max(brandLogoPos.w, 1.0) / max(h * resolution.y, 1.0)));
}
vec4 brandLogoPM(vec2 q) { return brandLogoPML(q, 0.0); }
vec4 brandLogoAt(vec2 P, vec2 org, float h) {
  return brandLogoPML((P - org) / vec2(h * brandLogoAsp(), h), brandLogoLod(h));
}

float brandLogoGap(float h) {
  return brandWithText() ? h * 1.25 * brandLogoPos.z * brandLogoAsp() + 0.35 * h : 0.0;
}
vec4 brandLogoNextToText(vec2 P, vec2 textOrg, float h, float x) {
  float lh = 1.25 * h * brandLogoPos.z;
  vec2 org = vec2(x, textOrg.y + (h - lh) * 0.5) + brandLogoPos.xy * 3.0 * h;
  return brandLogoAt(P, org, lh);
}
vec4 brandLogoBeside(vec2 P, vec2 textOrg, float h) {
  if (!brandWithText()) return vec4(0.0);
  return brandLogoNextToText(P, textOrg, h, textOrg.x - brandLogoGap(h));
}
vec4 brandLogoAfter(vec2 P, vec2 textOrg, float h, float textW) {
  if (!brandWithText()) return vec4(0.0);
  return brandLogoNextToText(P, textOrg, h, textOrg.x + textW + 0.35 * h);
}

// The screen-anchored logo over the finished colour c.
vec4 brandScreen(vec4 c, vec2 uv) {
  int placement = brandPlacement();
  if (brandLogoInfo.x < 0.5 || placement < 2) return c;
  float A = ASPECT();
  float h = 0.16 * brandLogoPos.z;
  float w = h * brandLogoAsp();
  if (w > 0.92 * A) {
    h *= 0.92 * A / w;
    w = 0.92 * A;
  }
  const float m = 0.045;
  vec2 org = vec2((A - w) * 0.5, (1.0 - h) * 0.5);
  if (placement == 2) org = vec2(m, 1.0 - m - h);
  if (placement == 3) org = vec2(A - m - w, 1.0 - m - h);
  if (placement == 4) org = vec2(m, m);
  if (placement == 5) org = vec2(A - m - w, m);
  org += vec2(brandLogoPos.x * A, brandLogoPos.y);
  vec4 l = brandLogoAt(toP(uv), org, h);
  return l + c * (1.0 - l.a);
}
