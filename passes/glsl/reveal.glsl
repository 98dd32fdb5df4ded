#version 410 core
// Where the stabilised picture moved since the previous stabiliser frame, at
// its own resolution: r a soft fading trail, g this frame's raw motion.
in vec2 uv;
out vec4 fragColor;
uniform sampler2D curTex;
uniform sampler2D prevTex;
uniform sampler2D histTex;
uniform vec2 texel;
uniform float thr;
uniform float decay;
uniform float warm;

float lum(vec3 v) { return 0.299 * v.r + 0.587 * v.g + 0.114 * v.b; }

// The alpha term catches a dark subject moving over transparency.
float changed(vec2 q) {
  vec4 cur = texture(curTex, q);
  vec4 prev = texture(prevTex, q);
  return max(abs(lum(cur.rgb) - lum(prev.rgb)), 0.8 * abs(cur.a - prev.a)) >= thr ? 1.0 : 0.0;
}

void main() {
  float n = 0.0;
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) n += changed(uv + vec2(i, j) * texel);
  // A lone changed texel is key noise; five or more count fully.
  float raw = smoothstep(2.5, 5.0, n) * warm;
  float hb = 0.5 * texture(histTex, uv).r +
             0.125 * (texture(histTex, uv + vec2(2.0 * texel.x, 0.0)).r +
                      texture(histTex, uv - vec2(2.0 * texel.x, 0.0)).r +
                      texture(histTex, uv + vec2(0.0, 2.0 * texel.y)).r +
                      texture(histTex, uv - vec2(0.0, 2.0 * texel.y)).r);
  fragColor = vec4(max(raw, hb * decay), raw, 0.0, 1.0);
}
