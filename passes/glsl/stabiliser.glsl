#version 410 core
// Smooths the input's alpha over time so a flickering key edge does not make
// the effect flicker. Only alpha is smoothed; colour is the current frame's
// wherever the current alpha is meaningful.
in vec2 uv;
out vec4 fragColor;
uniform sampler2D inputTexture;
uniform sampler2D prevTex;
uniform float amin;  // least share of the new frame
uniform float warm;  // 0 while the history is not yet valid

void main() {
  vec4 cur = texture(inputTexture, uv);
  vec4 prev = texture(prevTex, uv);
  float k = clamp(amin + smoothstep(0.1, 0.45, abs(cur.a - prev.a)), 0.0, 1.0);
  float a = warm > 0.5 ? mix(prev.a, cur.a, k) : cur.a;
  // Near-transparent texels keep the previous colour, so a fading texel does
  // not turn black before it is gone.
  vec3 colour = cur.a > 0.02 ? cur.rgb / cur.a : (prev.a > 0.001 ? prev.rgb / prev.a : vec3(0.0));
  fragColor = vec4(colour * a, a);
}
