// Every piece for every pixel, in order: a later piece lies over an earlier one.
bool drawsHere() { return true; }

void visitPieces(Surroundings px) {
  for (int i = 0; i < 96; ++i) {
    castShadow(i, px);
    shadePiece(i, px);
  }
}
