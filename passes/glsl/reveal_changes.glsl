#version 410 core
// Whether each texel of the stabilised picture changed since the previous
// stabiliser frame (r 1 or 0), once per texel: the reveal pass counts these
// over its 3 x 3 window instead of comparing both frames nine times.
out vec4 fragColor;
uniform sampler2D curTex;
uniform sampler2D prevTex;
uniform float thr;

float lum(vec3 v) { return 0.299 * v.r + 0.587 * v.g + 0.114 * v.b; }

void main() {
  ivec2 texel = ivec2(gl_FragCoord.xy);
  vec4 cur = texelFetch(curTex, texel, 0);
  vec4 prev = texelFetch(prevTex, texel, 0);
  // The alpha term catches a dark subject moving over transparency.
  float changed = max(abs(lum(cur.rgb) - lum(prev.rgb)), 0.8 * abs(cur.a - prev.a)) >= thr ? 1.0 : 0.0;
  fragColor = vec4(changed, 0.0, 0.0, 1.0);
}
