// Which pieces may touch each 16 x 16 pixel tile of the output, by their body
// (within both its bounding radius and its reach) or by their floor shadow: 96 bits, 24 per channel, so the render pass visits
// only the few pieces near a pixel instead of all 96. The bits are set with
// integer operations: whole numbers below 2^24 convert to 32-bit floats
// exactly, whereas exp2 may be a few ulp off and a sum of its results then
// reads back with a bit missing.
in vec2 uv;
out vec4 fragColor;
uniform vec2 viewSize;  // the host viewport, pixels

void main() {
  vec2 tile = floor(gl_FragCoord.xy);
  // The tile's pixel centres, widened by a pixel so that interpolated
  // coordinates and rounding never drop a piece the full loop would draw.
  vec2 lo = (tile * 16.0 - 0.5) / viewSize;
  vec2 hi = (min(tile * 16.0 + 16.0, viewSize) + 0.5) / viewSize;
  vec2 pLo = vec2(lo.x * aspect, lo.y), pHi = vec2(hi.x * aspect, hi.y);
  bool floorRows = lo.y < 0.08;
  uvec4 bits = uvec4(0u);
  for (int i = 0; i < 96; ++i) {
    PieceView p = viewPiece(i);
    float life = lifeOf(i);
    vec2 nearest = clamp(p.cp, pLo, pHi);
    bool body = length(nearest - p.cp) <= p.radius * 1.001 + 0.00001 && life > 0.0;
    body = body && reaches(p, texelFetch(s1Tex, ivec2(i, 0), 0), pLo, pHi);
    // Beyond exp(-120) a shadow is zero even as a denormal.
    float shadowReach = sqrt(120.0 * max(2.0 * p.z0 * p.z0, 0.000001)) * 1.001 + 0.00001;
    bool shadow = floorRows && p.s0.g - 0.03 < 0.2 && life >= 0.001 && abs(nearest.x - p.cp.x) <= shadowReach;
    if (!body && !shadow) continue;
    int channel = i / 24;
    bits[channel] |= 1u << uint(i - channel * 24);
  }
  fragColor = vec4(bits);
}
