#version 410 core
// Where the stabilised picture moved since the previous stabiliser frame, at
// its own resolution: r a soft fading trail, g this frame's raw motion.
in vec2 uv;
out vec4 fragColor;
uniform sampler2D changeTex;  // reveal_changes: 1 where the texel changed
uniform sampler2D histTex;
uniform vec2 texel;
uniform float decay;
uniform float warm;

void main() {
  // Past the picture's edge the edge texels count again, as clamped reads would.
  ivec2 centre = ivec2(gl_FragCoord.xy);
  ivec2 last = textureSize(changeTex, 0) - 1;
  float n = 0.0;
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) n += texelFetch(changeTex, clamp(centre + ivec2(i, j), ivec2(0), last), 0).r;
  // A lone changed texel is key noise; five or more count fully.
  float raw = smoothstep(2.5, 5.0, n) * warm;
  float hb = 0.5 * texture(histTex, uv).r +
             0.125 * (texture(histTex, uv + vec2(2.0 * texel.x, 0.0)).r +
                      texture(histTex, uv - vec2(2.0 * texel.x, 0.0)).r +
                      texture(histTex, uv + vec2(0.0, 2.0 * texel.y)).r +
                      texture(histTex, uv - vec2(0.0, 2.0 * texel.y)).r);
  fragColor = vec4(max(raw, hb * decay), raw, 0.0, 1.0);
}
