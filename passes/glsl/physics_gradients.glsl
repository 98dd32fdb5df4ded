#version 410 core
// What the physics window needs of the tracked signal, once per texel instead
// of once per window tap: its spatial gradient (central differences, in signal
// per uv unit) and its change since the previous frame (per second). The target
// is 3 texels wider than the field on every side, holding what clamped reads of
// the field give there, so that the window's taps (up to 3 texels out, halfway
// between texels for the odd ones) read these values as they would the signal.
out vec4 fragColor;
uniform sampler2D fieldTex;   // the mask field's g (soft mask) and a (luma), as r and g
uniform sampler2D springTex;  // previous spring state: b and a hold the same one frame earlier
uniform vec2 fieldTexel;
uniform float dt;

const int kMargin = 3;

// The tracked signal: mostly the soft mask, with a luma share that lets the
// window see motion along an edge of the mask.
float signal(vec2 f) { return 0.75 * f.r + 0.25 * f.g; }

float signalAt(ivec2 p, ivec2 last) { return signal(texelFetch(fieldTex, clamp(p, ivec2(0), last), 0).rg); }

void main() {
  ivec2 last = textureSize(fieldTex, 0) - 1;
  ivec2 p = ivec2(gl_FragCoord.xy) - kMargin;
  float gx = (signalAt(p + ivec2(1, 0), last) - signalAt(p - ivec2(1, 0), last)) / (2.0 * fieldTexel.x);
  float gy = (signalAt(p + ivec2(0, 1), last) - signalAt(p - ivec2(0, 1), last)) / (2.0 * fieldTexel.y);
  ivec2 c = clamp(p, ivec2(0), last);
  float t = (signal(texelFetch(fieldTex, c, 0).rg) - signal(texelFetch(springTex, c, 0).ba)) / dt;
  fragColor = vec4(gx, gy, t, 0.0);
}
