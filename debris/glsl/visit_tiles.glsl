// The pieces listed for this pixel's tile, in order; shadows, which reach
// across the bottom of the frame, still come from every piece.
uniform sampler2D tileTex;
uniform vec2 viewOrigin;  // the host viewport's lower left, window pixels

void visitPieces() {
  if (uv.y < 0.08)
    for (int i = 0; i < 96; ++i) castShadow(viewPiece(i));
  vec4 bits = texelFetch(tileTex, ivec2((gl_FragCoord.xy - viewOrigin) / 16.0), 0);
  for (int channel = 0; channel < 4; ++channel) {
    uint listed = uint(bits[channel]);
    while (listed != 0u) {
      int bit = findLSB(listed);
      listed &= listed - 1u;
      shadePiece(viewPiece(channel * 24 + bit));
    }
  }
}
