
// ---- volume look: the mask field read as a height field ----
struct FxHeight {
  vec4 F;   // the field at the point
  vec2 gB;  // body: 0.65 wide blur + 0.35 small blur
  vec2 gL;  // luma relief, only inside the subject
  vec2 gM;  // crisp silhouette edge
};

FxHeight fxHeightAt(vec2 uv) {
  vec2 e = 2.0 * fieldTexel;
  vec4 F = field(uv);
  vec4 x1 = field(uv + vec2(e.x, 0.0)), x0 = field(uv - vec2(e.x, 0.0));
  vec4 y1 = field(uv + vec2(0.0, e.y)), y0 = field(uv - vec2(0.0, e.y));
  const vec2 body = vec2(0.65, 0.35);
  FxHeight h;
  h.F = F;
  h.gB = vec2(dot(x1.bg - x0.bg, body), dot(y1.bg - y0.bg, body));
  h.gL = vec2(x1.a - x0.a, y1.a - y0.a) * (F.r < 0.2 ? 0.0 : 1.0);
  h.gM = vec2(x1.r - x0.r, y1.r - y0.r);
  return h;
}

// Straight colour in, straight colour out; a flat field leaves it unchanged.
vec3 vol3D(vec3 col, vec2 uv, float amt) {
  if (amt <= 0.001) return col;
  FxHeight h = fxHeightAt(uv);
  vec3 N = normalize(vec3(-(7.0 * h.gB + 1.2 * h.gM + 1.8 * h.gL), 1.0));
  vec3 Ld = normalize(vec3(-0.45, 0.55, 0.7));
  vec3 H = normalize(Ld + vec3(0.0, 0.0, 1.0));
  float flatD = 0.3 + 1.0 * Ld.z;
  float flatS = pow(H.z, 40.0);
  float dif = (0.3 + 1.0 * clamp(dot(N, Ld), 0.0, 1.0)) / flatD;
  float rim = pow(1.0 - clamp(N.z, 0.0, 1.0), 1.6);
  float spc = max(pow(clamp(dot(N, H), 0.0, 1.0), 40.0) - flatS, 0.0);
  float ao = (1.0 - h.F.b >= 0.02) ? 0.55 + 0.45 * smoothstep(0.0, 0.6, h.F.b) : 1.0;
  vec3 lit = col * dif * ao + (0.6 * col + 0.4) * rim * 0.7 + vec3(spc * 0.55);
  return mix(col, lit, amt * smoothstep(0.02, 0.25, h.F.r + 0.5 * h.F.g));
}

vec4 vol3DPM(vec4 pm, vec2 uv, float amt) {
  vec3 straight = pm.a > 1e-4 ? pm.rgb / pm.a : vec3(0.0);
  return vec4(vol3D(straight, uv, amt) * pm.a, pm.a);
}

// Gradient of one mask-field channel in uv units, pointing into the subject.
vec2 fieldGrad(vec2 p, int ch) {
  vec2 e = 1.5 * fieldTexel;
  float dx = field(p + vec2(e.x, 0.0))[ch] - field(p - vec2(e.x, 0.0))[ch];
  float dy = field(p + vec2(0.0, e.y))[ch] - field(p - vec2(0.0, e.y))[ch];
  return vec2(dx / (2.0 * e.x), dy / (2.0 * e.y));
}
