
// The pre pass: the effect's smooth, expensive part at reduced size, kept
// finite for a 16-bit float target.
void main() { fragColor = clamp(fxPre(i_uv / maxUV), -65000.0, 65000.0); }
