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
  vec4 bits = listedPieces();
  for (int channel = 0; channel < 4; ++channel) {
    uint listed = uint(bits[channel]);
    while (listed != 0u) {
      int bit = findLSB(listed);
      listed &= listed - 1u;
      castShadow(channel * 24 + bit, px);
      shadePiece(channel * 24 + bit, px);
    }
  }
#endif
}
