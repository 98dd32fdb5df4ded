// Echo Paint: three framework features in one small effect.
//
// The framework calls three entry points of this text, each in its own pass:
//   fxPre   once a frame into a reduced target          (read here with preAt)
//   fxState once a frame into a memory that persists    (read here with stateAt)
//   main    the effect itself, writing premultiplied fragColor
// Every pass can read the input (srcPM), the subject mask and its blurs (field),
// the body's velocity (bodyVel) and every parameter as a float uniform.
// Naming bodyVel (or inertia) anywhere in this text tells the framework that the
// effect handles the body's motion itself, so it does not displace i_uv.

// A bright colour around the hue circle (h in turns).
vec3 hue(float h) { return 0.55 + 0.45 * cos(6.2831853 * (h + vec3(0.0, 0.333, 0.667))); }

// A colour for echo i, drifting with the beat (beatClock counts bars).
vec3 echoTint(float i) { return hue(Hue + 0.13 * i + 0.05 * beatClock); }

// Pre pass: a wide, soft glow of the subject. Sampling 25 taps per texel is
// costly at full size and looks the same at reduced size, which is what the
// pre pass is for. preTexel is one texel of the pre target in uv.
vec4 fxPre(vec2 uv) {
  vec4 sum = vec4(0.0);
  for (int y = -2; y <= 2; ++y)
    for (int x = -2; x <= 2; ++x) sum += srcPM(uv + vec2(x, y) * preTexel * 6.0);
  return sum / 25.0;
}

// Memory pass: paint that the subject lays down where it moves, carried along
// by the body's velocity and fading by Paint_Fade per 1/60 s. stateDt is this
// step in seconds; the memory starts cleared (and is cleared again after a pause).
vec4 fxState(vec2 uv) {
  vec2 velocity = bodyVel(uv) * 1.6;                        // uv per second
  vec4 previous = stateAt(uv - velocity * stateDt * 0.5);   // advected
  float fade = pow(Paint_Fade, stateDt * 60.0);
  float moving = smoothstep(0.02, 0.2, length(velocity));
  float subject = field(uv).g;                              // small blur of the mask
  vec3 colour = hue(Hue + 0.5 + 0.1 * beatClock);
  vec4 fresh = vec4(colour, 1.0) * subject * moving * 0.5;
  return over(fresh, previous * fade);
}

void main() {
  vec2 uv = i_uv / maxUV;
  vec4 picture = srcPM(uv);

  // Echo trails: older frames further back and fainter, each tinted.
  vec4 trails = vec4(0.0);
  for (int i = echoCount - 1; i >= 0; --i) {
    float weight = Echoes * (1.0 - float(i) * 0.2);
    float a = echoAt(i, uv).a * weight;
    trails = over(vec4(echoTint(float(i)) * a, a), trails);
  }

  vec4 glow = preAt(uv) * Glow;
  glow = vec4(echoTint(2.0), 1.0) * glow.a;
  vec4 paint = stateAt(uv) * Paint;

  // Back to front: paint, glow, trails, then the performer on top.
  vec4 colour = over(picture, over(trails, over(glow, paint)));
  fragColor = safePM(colour);
}
