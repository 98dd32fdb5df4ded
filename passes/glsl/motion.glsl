#version 410 core
// Where the picture moves, at field resolution: r a fading, spreading trail,
// g this frame's raw motion, b this frame's luma for the next comparison.
in vec2 uv;
out vec4 fragColor;
uniform sampler2D inputTexture;
uniform sampler2D prevTex;
uniform vec2 maxUV;
uniform vec2 fieldTexel;
uniform float sens;   // Motion_Sens
uniform float decay;  // share of the trail that survives this frame
uniform float warm;   // 0 while there is no valid previous luma

float lum(vec3 v) { return 0.299 * v.r + 0.587 * v.g + 0.114 * v.b; }

void main() {
  vec2 o = fieldTexel * 0.25;
  float lc = 0.0;
  lc += lum(texture(inputTexture, clamp(uv + vec2(-o.x, -o.y), 0.0, 1.0) * maxUV).rgb);
  lc += lum(texture(inputTexture, clamp(uv + vec2(o.x, -o.y), 0.0, 1.0) * maxUV).rgb);
  lc += lum(texture(inputTexture, clamp(uv + vec2(-o.x, o.y), 0.0, 1.0) * maxUV).rgb);
  lc += lum(texture(inputTexture, clamp(uv + vec2(o.x, o.y), 0.0, 1.0) * maxUV).rgb);
  lc *= 0.25;
  vec4 prev = texture(prevTex, uv);
  float thr = mix(0.14, 0.012, sens);
  float raw = smoothstep(thr, 2.5 * thr + 0.02, abs(lc - prev.b)) * warm;
  // Half of each trail texel is replaced by its neighbours every frame, so
  // trails blur out, fade and never stick.
  float nb = 0.25 * (texture(prevTex, uv + vec2(fieldTexel.x, 0.0)).r +
                     texture(prevTex, uv - vec2(fieldTexel.x, 0.0)).r +
                     texture(prevTex, uv + vec2(0.0, fieldTexel.y)).r +
                     texture(prevTex, uv - vec2(0.0, fieldTexel.y)).r);
  float trail = max(raw, mix(prev.r, nb, 0.5) * decay);
  fragColor = vec4(trail, raw, lc, 1.0);
}
