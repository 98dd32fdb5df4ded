
// ---- gradient map and colour ----
vec3 grad4(float t, vec3 a, vec3 b, vec3 c, vec3 d) {
  t = clamp(t, 0.0, 1.0) * 3.0;
  if (t < 1.0) return mix(a, b, t);
  if (t < 2.0) return mix(b, c, t - 1.0);
  return mix(c, d, t - 2.0);
}

vec3 hex(int h) { return vec3((h >> 16) & 255, (h >> 8) & 255, h & 255) / 255.0; }

// Straight colour and coverage to a valid premultiplied output (rgb <= a).
vec4 outPM(vec3 c, float a) {
  a = clamp(a, 0.0, 1.0);
  return vec4(clamp(c, 0.0, 1.0) * a, a);
}

// The last guard before output: a broken value becomes transparent, never bright.
vec4 safePM(vec4 c) {
  if (any(isnan(c)) || any(isinf(c))) return vec4(0.0);
  c = clamp(c, 0.0, 1.0);
  return vec4(min(c.rgb, vec3(c.a)), c.a);
}

vec4 over(vec4 top, vec4 under) { return top + under * (1.0 - top.a); }

// ---- physics in P space ----
vec2 bodyVelP(vec2 p) {
  vec2 v = bodyVel(p) * 1.6;
  return vec2(v.x * ASPECT(), v.y);
}
vec2 inertiaP(vec2 p) {
  vec2 d = inertiaD(p);
  return vec2(d.x * ASPECT(), d.y) * Inertia;
}
