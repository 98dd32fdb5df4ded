#version 410 core
// One axis of the separable mask blurs: the horizontal pass blurs r into g
// (small) and b (large); the vertical pass blurs g and b further. r and a
// pass through. The taps read a narrow copy of only the channels they blur
// (fewer bytes to filter per tap, the same 16-bit numbers): the horizontal
// pass the raw mask alone, the vertical pass the g and b that the horizontal
// pass writes a second time for it.
in vec2 uv;
layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 blurredOut;  // g and b again, as r and g
uniform sampler2D src;    // r and a pass through from here
uniform sampler2D taps;   // horizontal: the mask in r; vertical: g and b in r and g
uniform vec2 dir;         // one texel along the blur axis
uniform float passIndex;  // 0 horizontal, 1 vertical

void main() {
  vec4 centre = texture(src, uv);
  bool horizontal = passIndex < 0.5;
  float small = 0.0, smallWeight = 0.0;
  for (int i = -4; i <= 4; ++i) {
    float w = exp(-float(i * i) / 8.0);
    small += w * texture(taps, uv + dir * float(i)).r;
    smallWeight += w;
  }
  // The large kernel samples every third texel to reach +-21 texels.
  float large = 0.0, largeWeight = 0.0;
  for (int i = -7; i <= 7; ++i) {
    float w = exp(-float(i * i) / 32.0);
    vec2 s = texture(taps, uv + dir * float(i) * 3.0).rg;
    large += w * (horizontal ? s.r : s.g);
    largeWeight += w;
  }
  fragColor = vec4(centre.r, small / smallWeight, large / largeWeight, centre.a);
  blurredOut = vec4(fragColor.g, fragColor.b, 0.0, 0.0);
}
