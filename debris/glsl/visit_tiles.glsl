// The pieces listed for this pixel's tile, in order. Built twice:
// with FX_LISTED 1 for the pixels whose tile lists pieces and with 0 for the
// others, so each draw discards the other's pixels at once and a software
// rasteriser spends the shading only where pieces are.
uniform sampler2D tileTex;
uniform vec2 viewOrigin;  // the host viewport's lower left, window pixels

vec4 listedPieces() { return texelFetch(tileTex, ivec2((gl_FragCoord.xy - viewOrigin) / 16.0), 0); }

bool drawsHere() { return any(notEqual(listedPieces(), vec4(0.0))) == (FX_LISTED == 1); }

void visitPieces(Surroundings px) {
#if FX_LISTED
  // One loop that runs exactly once per listed piece. A software rasteriser
  // runs a loop's body once more, with every pixel masked off, before it sees
  // that all of them left: a loop per channel, or a test at the top, would pay
  // for shading pieces that are not there. Every tile drawn here lists one at
  // least.
  uvec4 left = uvec4(listedPieces());
  do {
    int channel = left.x != 0u ? 0 : left.y != 0u ? 1 : left.z != 0u ? 2 : 3;
    uint word = left[channel];
    int i = channel * 24 + findLSB(word);
    left[channel] = word & (word - 1u);
    castShadow(i, px);
    shadePiece(i, px);
  } while (any(notEqual(left, uvec4(0u))));
#endif
}
