// A pseudo-random number in 0..1 from two floats; the debris shaders draw all
// their randomness from it, keyed by the piece number and the frame's seed.
float h(float a, float b) {
  float x = fract(a * 123.34);
  float y = fract(b * 456.21);
  float t = x * (x + 45.32) + y * (y + 45.32);
  x += t;
  y += t;
  return fract(x * y);
}
