#version 410 core
// The raw subject mask at field resolution: r mask, a luma, from a 2 x 2
// supersample inside each field texel.
in vec2 uv;
out vec4 fragColor;
uniform sampler2D inputTexture;
uniform vec2 maxUV;
uniform vec2 fieldTexel;
uniform float maskMode;  // 0 alpha, 1 luma key, 2 full frame
uniform float lumaKey;

void main() {
  vec2 o = fieldTexel * 0.25;
  vec2 offsets[4] = vec2[4](vec2(-o.x, -o.y), vec2(o.x, -o.y), vec2(-o.x, o.y), vec2(o.x, o.y));
  int mode = int(maskMode + 0.5);
  float m = 0.0, l = 0.0;
  for (int i = 0; i < 4; ++i) {
    vec4 t = texture(inputTexture, clamp(uv + offsets[i], 0.0, 1.0) * maxUV);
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
}
