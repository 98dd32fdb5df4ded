#version 410 core
// Where the stabilised picture moved since the previous stabiliser frame, at
// its own resolution: r a soft fading trail, g this frame's raw motion.
out vec4 fragColor;
uniform sampler2D changeTex;  // reveal_changes: 1 where the texel changed
uniform sampler2D histTex;
uniform float decay;
uniform float warm;

void main() {
  // Past the picture's edge the edge texels count again, as clamped reads would,
  // in the count and in the trail's spread alike.
  ivec2 centre = ivec2(gl_FragCoord.xy);
  ivec2 last = textureSize(changeTex, 0) - 1;
  float n = 0.0;
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) n += texelFetch(changeTex, clamp(centre + ivec2(i, j), ivec2(0), last), 0).r;
  // A lone changed texel is key noise; five or more count fully.
  float raw = smoothstep(2.5, 5.0, n) * warm;
  float hb = 0.5 * texelFetch(histTex, centre, 0).r +
             0.125 * (texelFetch(histTex, min(centre + ivec2(2, 0), last), 0).r +
                      texelFetch(histTex, max(centre - ivec2(2, 0), ivec2(0)), 0).r +
                      texelFetch(histTex, min(centre + ivec2(0, 2), last), 0).r +
                      texelFetch(histTex, max(centre - ivec2(0, 2), ivec2(0)), 0).r);
  fragColor = vec4(max(raw, hb * decay), raw, 0.0, 1.0);
}
