#version 410 core
// One axis of the separable mask blurs: the horizontal pass blurs r into g
// (small) and b (large); the vertical pass blurs g and b further. r and a
// pass through.
in vec2 uv;
out vec4 fragColor;
uniform sampler2D src;
uniform vec2 dir;         // one texel along the blur axis
uniform float passIndex;  // 0 horizontal, 1 vertical

void main() {
  vec4 centre = texture(src, uv);
  bool horizontal = passIndex < 0.5;
  float small = 0.0, smallWeight = 0.0;
  for (int i = -4; i <= 4; ++i) {
    float w = exp(-float(i * i) / 8.0);
    vec4 s = texture(src, uv + dir * float(i));
    small += w * (horizontal ? s.r : s.g);
    smallWeight += w;
  }
  // The large kernel samples every third texel to reach +-21 texels.
  float large = 0.0, largeWeight = 0.0;
  for (int i = -7; i <= 7; ++i) {
    float w = exp(-float(i * i) / 32.0);
    vec4 s = texture(src, uv + dir * float(i) * 3.0);
    large += w * (horizontal ? s.r : s.b);
    largeWeight += w;
  }
  fragColor = vec4(centre.r, small / smallWeight, large / largeWeight, centre.a);
}
