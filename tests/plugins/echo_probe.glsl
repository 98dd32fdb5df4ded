vec4 fxPre(vec2 uv) { return vec4(srcPM(uv).r, resolution / 4096.0, 1.0); }

vec4 fxState(vec2 uv) { return vec4(srcPM(uv).r, resolution / 4096.0, 1.0); }

// A whole number below 65536 as two bytes.
vec2 bytes(float v) {
  float n = floor(v + 0.5);
  return vec2(floor(n / 256.0), mod(n, 256.0)) / 255.0;
}

void main() {
  vec2 uv = fxUV0 / maxUV;
  const vec2 probe = vec2(0.8);
  int band = int(uv.x * 7.0);
  vec4 pre = preAt(probe), memory = stateAt(probe);
  if (band == 0) fragColor = vec4(echoAt(0, probe).r, echoAt(1, probe).r, echoAt(2, probe).r, echoAt(3, probe).r);
  else if (band == 1) fragColor = echoAge;
  else if (band == 2) fragColor = vec4(float(echoCount), srcPM(probe).r, pre.r, memory.r);
  else if (band == 3) fragColor = vec4(bytes(pre.g * 4096.0), bytes(pre.b * 4096.0));
  else if (band == 4) fragColor = vec4(bytes(memory.g * 4096.0), bytes(memory.b * 4096.0));
  else if (band == 5) fragColor = vec4(bytes(1.0 / preTexel.x), bytes(1.0 / preTexel.y));
  else fragColor = vec4(bytes(1.0 / stateTexel.x), bytes(1.0 / stateTexel.y));
}
