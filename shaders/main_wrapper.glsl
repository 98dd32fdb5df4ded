
// The framework's entry of the main pass: displaced coordinate, the effect,
// then the generic post steps in a fixed order.
void main() {
  vec2 uv0 = i_uv / maxUV;
  fxUV = i_uv;
  fxUV0 = i_uv;
#if FX_GENERIC_INERTIA
  // Ride the body with lag and overshoot; low-passed over a golden-angle
  // spiral so the body moves as one piece.
  vec2 sum = vec2(0.0);
  for (int k = 0; k < 9; ++k) {
    float angle = 2.39996 * float(k);
    float radius = k == 0 ? 0.0 : 0.04 * sqrt(float(k) / 8.0);
    vec2 offset = vec2(cos(angle) * radius * resolution.y / resolution.x, sin(angle) * radius);
    sum += inertiaD(uv0 + offset) * (k == 0 ? 2.0 : 1.0);
  }
  vec2 mean = sum / 10.0;
  float dl = length(mean);
  if (dl > 0.02) mean *= 0.02 / dl;
  mean *= smoothstep(0.0015, 0.005, dl);  // no micro-jitter at rest
  fxUV = i_uv - mean * Inertia * maxUV;
#endif
  fxMainVob();
#if FX_MAKE_3D
  if (Studio_3D > 0.001)
    fragColor = make3DPM(fragColor, uv0, 0.9 * Studio_3D, 0.6 * Studio_3D, 0.7 * Studio_3D);
#endif
#if FX_MOTION_REVEAL
  if (Motion_Mode > 0.5 && Motion > 0.001) {
    float mv = smoothstep(0.02, 0.5, texture(revealField, i_uv).r);
    fragColor = mix(srcPM(uv0), fragColor, mix(1.0, mv, Motion));
  }
#endif
#if FX_BRAND
  fragColor = brandScreen(fragColor, uv0);
#endif
}
