#version 410 core
// The raw subject mask at field resolution: r mask, a luma, from a 2 x 2
// supersample inside each field texel; the mask again, alone, as a second output
// for the horizontal blur's taps. Compiled with MOTION_HISTORY the same four
// input samples also give the motion history, a third output: where the picture
// moves, r a fading, spreading trail, g this frame's raw motion, b this frame's
// luma for the next comparison.
in vec2 uv;
layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 maskOut;
uniform sampler2D inputTexture;
uniform vec2 maxUV;
uniform vec2 fieldTexel;
uniform float maskMode;  // 0 alpha, 1 luma key, 2 full frame
uniform float lumaKey;

#ifdef MOTION_HISTORY
layout(location = 2) out vec4 motionOut;
uniform sampler2D prevTex;  // the motion history so far
uniform float sens;         // Motion_Sens
uniform float decay;        // share of the trail that survives this frame
uniform float warm;         // 0 while there is no valid previous luma

// Of premultiplied colour, as stored.
float lum(vec3 v) { return 0.299 * v.r + 0.587 * v.g + 0.114 * v.b; }

vec4 motionHistory(float lc) {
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
  return vec4(trail, raw, lc, 1.0);
}
#endif

void main() {
  vec2 o = fieldTexel * 0.25;
  vec2 offsets[4] = vec2[4](vec2(-o.x, -o.y), vec2(o.x, -o.y), vec2(-o.x, o.y), vec2(o.x, o.y));
  int mode = int(maskMode + 0.5);
  float m = 0.0, l = 0.0;
#ifdef MOTION_HISTORY
  float lc = 0.0;
#endif
  for (int i = 0; i < 4; ++i) {
    vec4 t = texture(inputTexture, clamp(uv + offsets[i], 0.0, 1.0) * maxUV);
#ifdef MOTION_HISTORY
    lc += lum(t.rgb);
#endif
    vec3 s = t.a > 0.0001 ? t.rgb / t.a : vec3(0.0);
    float y = 0.299 * s.r + 0.587 * s.g + 0.114 * s.b;
    if (mode == 0)
      m += t.a;
    else if (mode == 1)
      m += smoothstep(lumaKey - 0.04, lumaKey + 0.04, y) * (t.a >= 0.0001 ? 1.0 : 0.0);
    else
      m += 1.0;
    l += y * t.a;
  }
  fragColor = vec4(m * 0.25, 0.0, 0.0, l * 0.25);
  maskOut = vec4(fragColor.r, 0.0, 0.0, 0.0);
#ifdef MOTION_HISTORY
  motionOut = motionHistory(lc * 0.25);
#endif
}
