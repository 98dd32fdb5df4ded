#version 410 core
// The generic inertia's low-pass, once per physics-field texel: the spring
// displacement averaged over a golden-angle spiral around the texel, circular on
// the main pass's screen. The main pass reads it once per pixel and caps it.
in vec2 uv;
out vec4 fragColor;
uniform sampler2D physTex;
uniform float aspect;  // the main pass's height over its width

void main() {
  vec2 sum = vec2(0.0);
  for (int k = 0; k < 9; ++k) {
    float angle = 2.39996 * float(k);
    float radius = k == 0 ? 0.0 : 0.04 * sqrt(float(k) / 8.0);
    vec2 offset = vec2(cos(angle) * radius * aspect, sin(angle) * radius);
    sum += texture(physTex, clamp(uv + offset, 0.0, 1.0)).ba * (k == 0 ? 2.0 : 1.0);
  }
  fragColor = vec4(sum / 10.0, 0.0, 0.0);
}
