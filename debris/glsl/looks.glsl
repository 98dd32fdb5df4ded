// The looks pass: one fragment per piece and row of piece_look.glsl, from this
// frame's new state. Every shape's values are worked out here, whichever
// shape is drawn: 96 columns cost nothing next to a frame of pixels.
in vec2 uv;
out vec4 fragColor;
uniform float ptime, mLife;
uniform float mTwinkle, mAdditive, mQuant, mFlutW;
uniform int pieceShape;

void main() {
  int i = int(gl_FragCoord.x);
  int row = int(gl_FragCoord.y);
  int shape = clamp(pieceShape, 0, 8);
  PieceView p = viewPiece(i);
  vec4 s1 = texelFetch(s1Tex, ivec2(i, 0), 0);
  float life = s1.r;
  float z = p.s3.r, k = p.k, v = p.v, z0 = p.z0;
  vec2 cp = p.cp, vP = p.vP;

  float a = (1.0 - life) * mLife;
  float ph = p.s2.g;
  float E = 1.0 - smoothstep(0.0, 0.5, life);  // melting over the last half of the life
  float growth = 1.0 + mExpand * (1.0 - life);
  float Z = max(z0 * growth * (1.0 + 0.35 * E), 0.0001);
  // One frame of shutter: the piece is drawn stretched by 1 + B along its travel.
  float B = v * lastDt * 0.5 / Z;
  vec2 u = v > 0.0001 && shape != 3 && shape != 6 ? vP / v : vec2(0.0);

  float angle = s1.b, tilt = p.s3.b;
  if (mFlutW > 0.0) {
    angle += 0.7 * sin(mFlutW * a + 1.3 * ph);
    tilt += 0.9 * sin(0.7 * mFlutW * a + ph);
  }
  float ct = cos(tilt);
  // Seen edge-on a piece is thin; a leaf keeps more of its face.
  float fo = max(abs(ct), shape == 2 ? 0.38 : 0.2);
  float ca = cos(angle), sa = sin(angle);
  vec3 n = normalize(vec3(ca * sin(tilt), sa * sin(tilt), ct));
  float dif = abs(dot(n, keyLight));  // both faces lit
  float backside = ct < 0.0 ? 0.62 : 1.0;

  // The pixel flickers out about one time in five.
  bool drawn = life > 0.0 && (shape != 8 || h(float(i), floor(ptime * 15.0)) >= 0.18);
  float height = p.s0.g - 0.03;
  vec4 shapeA = vec4(0.0), shapeB = vec4(0.0);
  vec2 origin = tileOrigin(i);
  if (shape == 1) {
    const float pi = 3.14159;
    float sides = 3.0 + floor(fract(ph * 0.37) * 3.0);
    shapeA = vec4(0.82 * cos(pi / sides), 6.28318 / sides, pi / sides, 0.0);
  } else if (shape == 2) {
    shapeA.xy = vec2(mFlutA / max(mFlutW, 0.001) * sin(mFlutW * a + ph), 0.0) * k;
  } else if (shape == 3) {
    shapeA = vec4(v > 0.0001 ? vP / v : vec2(0.0, -1.0), 1.0 + mStretch * v * 8.0 + B, 0.0);
    shapeB.rgb = unpremultiply(tile(origin, vec2(0.5)), vec3(0.6));
  } else if (shape == 4) {
    float roll = a * (0.6 + 0.4 * fract(ph));
    shapeA.xy = vec2(cos(ph + roll), sin(ph + roll)) * 0.45;
    shapeA.zw = vec2(cos(1.7 * ph - roll), sin(1.7 * ph - roll)) * 0.4;
    shapeB.x = pow(growth, 2.0);  // a growing puff keeps its mass
  } else if (shape == 5) {
    float tw = 0.55 + 0.45 * sin(ptime * (14.0 + 10.0 * fract(ph)) + 5.0 * ph);
    shapeA.x = mix(1.0, tw, mTwinkle);
    shapeB.rgb = mix(unpremultiply(tile(origin, vec2(0.5)), vec3(1.0)), vec3(1.0), 0.35) * 1.6;
  } else if (shape == 6) {
    // White-hot cooling to orange and red.
    float cooling = smoothstep(0.0, 1.0, a / max(mLife, 0.001));
    vec3 hot = mix(unpremultiply(tile(origin, vec2(0.5)), vec3(1.0, 0.7, 0.3)), vec3(1.0, 0.95, 0.8), 0.4) * 1.8;
    shapeA = vec4(v > 0.0001 ? vP / v : vec2(0.0, 1.0), 1.0 + mStretch * v * 14.0 + B,
                  mix(1.0, 0.7 + 0.3 * sin(ptime * 30.0 + 7.0 * ph), mTwinkle));
    shapeB.rgb = mix(hot, vec3(1.0, 0.35, 0.08), 0.6 * cooling);
  } else if (shape == 7) {
    shapeB.rgb = unpremultiply(tile(origin, vec2(0.5)), vec3(0.7)) * (0.8 + 0.4 * h(float(i), 3.0));
  } else if (shape == 8) {
    float q = max(Z, 0.004);
    shapeA.xy = (floor(cp / q) + 0.5) * q;
  }

  vec4 look;
  if (row == kLookPlace) look = vec4(cp, drawn ? p.radius : -1.0, life);
  else if (row == kLookSize) look = vec4(Z, E, ph, z < -0.05 ? 1.0 : 0.0);
  else if (row == kLookTurn) look = vec4(u, 1.0 - 1.0 / (1.0 + B), fo);
  else if (row == kLookSpin) look = vec4(ca, sa, 0.72 + 0.56 * fract(ph * 3.17), 0.0);
  else if (row == kLookFade)
    look = vec4(1.0 - 0.85 * E, 1.0 - 0.35 * clamp(abs(z) * 0.35, 0.0, 0.6),  // out of focus
                z > 0.0 ? 1.0 - clamp(0.18 * z, 0.0, 0.45) : 1.0,  // farther pieces are hazier and dimmer
                smoothstep(0.0, 0.3, life) / (1.0 + 0.3 * B));
  else if (row == kLookShadow)
    look = vec4(height < 0.2 && life >= 0.001 ? 1.0 : 0.0, max(2.0 * z0 * z0, 0.000001),
                exp(-max(height, 0.0) * 12.0), 0.0);
  else if (row == kLookLight)
    look = vec4(0.34 + 0.8 * dif, backside, exp(-max(p.s0.g - 0.03, 0.0) * 10.0), glint(n, 40.0) * 0.8);
  else if (row == kLookShapeA) look = shapeA;
  else look = shapeB;
  fragColor = look;
}
