
// A memory pass: the effect's next state, non-negative and finite.
void main() { fragColor = clamp(fxState(i_uv / maxUV), 0.0, 65000.0); }
