// What this pass received from the host, one group of four values.
vec4 received(int group) {
  if (group == 0) return vec4(time, deltaTime, float(frame), bpm);
  if (group == 1) return vec4(phase, resolution, Probe_Level);
  return vec4(Probe_Pick, 0.0, 0.0, 1.0);
}

vec4 fxPre(vec2 uv) { return received(int(uv.x * 3.0)); }

vec4 fxState(vec2 uv) { return received(int(uv.x * 3.0)); }

void main() {
  vec2 uv = fxUV0 / maxUV;
  int band = int(uv.x * 9.0);
  int group = band % 3;
  vec2 cell = vec2((float(group) + 0.5) / 3.0, 0.5);
  if (band < 3) fragColor = received(group);
  else if (band < 6) fragColor = preCell(cell);
  else fragColor = stateCell(cell);
}
