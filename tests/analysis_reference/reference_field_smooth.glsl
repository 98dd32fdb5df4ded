#version 410 core
// Blends the new mask field with the previous one to calm flicker; a channel
// that moved far takes the new value at once. The smoothed field's g and a go
// to a second, two-channel target as well: the body physics reads them ~150
// times per texel, and narrower texels are cheaper to filter (same values: the
// same 16-bit numbers, filtered channel by channel).
in vec2 uv;
layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 signalOut;
uniform sampler2D curTex;
uniform sampler2D prevTex;
uniform float amin;
uniform float warm;

void main() {
  vec4 cur = texture(curTex, uv);
  vec4 prev = texture(prevTex, uv);
  vec4 a = clamp(amin + smoothstep(vec4(0.06), vec4(0.35), abs(cur - prev)), 0.0, 1.0);
  fragColor = warm > 0.5 ? mix(prev, cur, a) : cur;
  signalOut = vec4(fragColor.g, fragColor.a, 0.0, 0.0);
}
