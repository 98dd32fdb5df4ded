
// ---- studio look: lit relief, a glossy outline tube and a drop shadow ----
vec4 rimTube3(vec2 uv, float width, vec3 c0, vec3 c1, vec3 hi, float gloss, float inset,
              float lumpy) {
  if (width <= 0.001) return vec4(0.0);
  float hw = 0.05 + 0.14 * width;
  float cb = 0.5 + 0.2 * inset;
  vec2 pp = uv * vec2(resolution.x / resolution.y, 1.0);
  float nz = (fbm2(pp * 7.0 + vec2(0.0, 0.1 * time)) - 0.5) * lumpy * 1.2;
  float w = 1.0 - abs(field(uv).b - cb) / hw + nz;
  if (w <= 0.0) return vec4(0.0);
  vec2 e = 1.5 * fieldTexel;
  float wx = abs(field(uv + vec2(e.x, 0.0)).b - cb) - abs(field(uv - vec2(e.x, 0.0)).b - cb);
  float wy = abs(field(uv + vec2(0.0, e.y)).b - cb) - abs(field(uv - vec2(0.0, e.y)).b - cb);
  float prof = sqrt(clamp(w, 0.0, 1.0));
  vec3 N = normalize(vec3(vec2(wx, wy) / hw * 5.0 / max(prof, 0.2) + 0.6 * vec2(nz), 1.0));
  vec3 Ld = normalize(vec3(-0.4, 0.6, 0.7));
  float df = max(dot(N, Ld), 0.0);
  vec3 R = reflect(-Ld, N);
  float sp = pow(max(R.z, 0.0), 20.0 + 60.0 * gloss);
  float fr = (1.0 - N.z) * (1.0 - N.z);
  vec3 colour = mix(c0, c1, df) * (0.45 + 0.7 * df) + hi * sp * (0.4 + gloss) + c1 * fr * 0.35;
  float al = smoothstep(0.0, 0.15, w);
  return vec4(colour * al, al);
}

vec4 make3DPM(vec4 fx, vec2 uv, float relief, float edge, float shadow) {
  FxHeight h = fxHeightAt(uv);
  vec3 N = normalize(vec3(-(7.5 * h.gB + 2.2 * h.gL) * relief, 1.0));
  vec3 c = fx.a > 1e-4 ? fx.rgb / fx.a : vec3(0.0);
  float cm = max(c.r, max(c.g, c.b));
  vec3 hueC = cm > 1e-3 ? c / cm : vec3(1.0);

  // The key light swings with the body, so reflections slide as on a turning object.
  vec2 bv = 1.6 * bodyVel(uv);
  vec3 Lk = normalize(vec3(-0.45 - 0.5 * bv.x, 0.62 - 0.5 * bv.y, 0.62));
  vec3 Lr = normalize(vec3(0.75, 0.25, -0.35));
  vec3 Lf = normalize(vec3(0.5, -0.3, 0.8));
  vec3 V = vec3(0.0, 0.0, 1.0);
  float dk = max(dot(N, Lk), 0.0);
  float df = max(dot(N, Lf), 0.0);
  float wrapR = clamp((dot(N, Lr) + 0.55) / 1.55, 0.0, 1.0);
  float fres = pow(1.0 - max(N.z, 0.0), 2.5);
  float nh = max(dot(N, normalize(Lk + V)), 0.0);
  float coat = pow(nh, 110.0);
  float broad = pow(nh, 14.0);
  float ao = mix(0.55, 1.0, smoothstep(0.45, 0.92, h.F.b));
  vec3 lit = c * (vec3(1.0, 0.96, 0.9) * dk + vec3(0.75, 0.85, 1.0) * df * 0.28 + 0.4) * ao +
             vec3(1.0, 0.97, 0.92) * (0.95 * coat + 0.18 * broad) +
             mix(vec3(0.65, 0.8, 1.0), hueC, 0.65) * fres * wrapR * 0.9;
  lit = 1.0 - exp(-1.7 * lit);  // filmic: nothing clips
  float L = luma(lit);
  lit = L + 1.18 * (lit - L);
  vec4 body = vec4(mix(c, lit, clamp(1.1 * relief, 0.0, 1.0)) * fx.a, fx.a);

  vec2 g = fieldGrad(uv, 2);
  float gl = length(g);
  vec2 inward = gl > 1e-3 ? 0.015 * g / gl : vec2(0.0);
  vec4 s4 = srcPM(uv + inward);
  vec3 tint = fx.a > 0.25 ? c : (s4.a > 1e-3 ? s4.rgb / s4.a : vec3(0.6));
  vec4 rim = rimTube3(uv, edge, 0.3 * tint, 1.15 * tint + 0.05, vec3(1.0), 0.9, 0.35, 0.55);
  vec4 res = over(rim, body);

  float sh = 0.55 * smoothstep(0.05, 0.55, field(vec2(uv.x - 0.02, uv.y + 0.032)).b) +
             0.35 * smoothstep(0.3, 0.6, field(vec2(uv.x - 0.004, uv.y + 0.006)).b);
  return over(res, vec4(0.0, 0.0, 0.0, clamp(sh * shadow, 0.0, 0.9) * (1.0 - res.a)));
}
