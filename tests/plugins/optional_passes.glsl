vec4 fxPre(vec2 uv) { return vec4(srcPM(uv).r, resolution / 4096.0, 1.0); }

vec4 fxState(vec2 uv) {
  vec4 previous = stateAt(uv);
  return vec4(previous.r + 1.0, float(stateIter), previous.b + float(stateIter), preAt(uv).r);
}

// Six vertical bands, each showing one thing the framework handed over.
void main() {
  vec2 uv = fxUV0 / maxUV;
  vec2 middle = vec2(0.5);
  int band = int(uv.x * 6.0);
  if (band == 0) fragColor = vec4(echoAt(0, middle).r, echoAt(1, middle).r, echoAt(2, middle).r, echoAt(3, middle).r);
  else if (band == 1) fragColor = echoAge;
  else if (band == 2) fragColor = stateAt(middle);
  else if (band == 3) fragColor = vec4(float(echoCount), 1.0 / stateTexel.x, 1.0 / preTexel.x, stateDt);
  else if (band == 4) fragColor = preAt(middle);
  else fragColor = vec4(1.0 / preTexel, 1.0 / stateTexel);
}
