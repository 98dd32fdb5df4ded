#version 410 core
// Body physics at field resolution, one evaluation writing two targets: the
// spring state (spring velocity, and this frame's tracked signal for the next
// frame's temporal derivative) and the physics field (body velocity in uv per
// second, inertial displacement in uv).
in vec2 uv;
layout(location = 0) out vec4 springOut;
layout(location = 1) out vec4 physicsOut;
uniform sampler2D fieldTex;     // the mask field's g (soft mask) and a (luma), as r and g
uniform sampler2D physTex;      // previous physics field
uniform sampler2D physVTex;     // previous spring state
uniform sampler2D gradientTex;  // physics_gradients: gradient and temporal change, 3 texels of margin
uniform vec2 fieldTexel;
uniform float dt;
uniform float warm;
uniform float inertia;

void main() {
  // The centre as filtered reads give it, as the neighbour taps are read.
  vec2 F = texture(fieldTex, uv).rg;  // soft mask, luma
  vec4 P = texture(physTex, uv);
  vec4 V = texture(physVTex, uv);

  // Regularised Lucas-Kanade over a 5 x 5 window, taps 1.5 texels apart (on a
  // texel or halfway between two).
  vec2 gradientScale = 1.0 / vec2(textureSize(gradientTex, 0));
  vec2 centre = gl_FragCoord.xy + 3.0;
  float sxx = 0.0, sxy = 0.0, syy = 0.0, sxt = 0.0, syt = 0.0;
  for (int j = -2; j <= 2; ++j) {
    for (int i = -2; i <= 2; ++i) {
      vec3 d = texture(gradientTex, (centre + vec2(i, j) * 1.5) * gradientScale).rgb;
      float w = exp(-float(i * i + j * j) * 0.25);
      sxx += d.x * d.x * w;
      sxy += d.x * d.y * w;
      syy += d.y * d.y * w;
      sxt += d.x * d.z * w;
      syt += d.y * d.z * w;
    }
  }
  float tr = sxx + syy;
  float lambda = 0.02 * tr + 0.001;
  float det = (sxx + lambda) * (syy + lambda) - sxy * sxy;
  vec2 m = -vec2((syy + lambda) * sxt - sxy * syt, (sxx + lambda) * syt - sxy * sxt) / max(det, 0.000001);
  m = clamp(m, -4.0, 4.0);
  m *= smoothstep(0.03, 0.09, length(m));  // keying and sensor noise, not motion
  float conf = smoothstep(20.0, 200.0, tr) * warm;

  // Neighbours inside the body count more, so whole limbs move as one piece.
  vec2 e = fieldTexel;
  vec2 neighbours = vec2(0.0);
  float weights = 0.0;
  for (int k = 0; k < 8; ++k) {
    float angle = 6.2831853 * float(k) / 8.0;
    vec2 q = uv + vec2(cos(angle), sin(angle)) * e * 2.5;
    float w = 0.3 + texture(fieldTex, q).r;
    neighbours += w * texture(physTex, q).rg;
    weights += w;
  }
  neighbours /= weights;

  float inside = smoothstep(0.3, 0.7, F.r);
  float keep = exp(-dt * (4.0 + (1.5 - 4.0) * inside));
  vec2 v = ((0.65 * neighbours + 0.35 * P.rg) * keep * (1.0 - 0.6 * conf) + m * 0.6 * conf) * warm;
  vec2 accel = clamp((v - P.rg) / dt, -6.0, 6.0);

  // A damped spring (about 1.6 Hz, damping ratio 0.35) driven against the
  // body's acceleration, integrated semi-implicitly.
  const float k = 101.0;
  float beta = 2.0 * 0.35 * sqrt(k);
  vec2 s = V.rg + (-k * P.ba - beta * V.rg - 3.0 * inertia * accel) * dt;
  // An absurd Inertia from the host overflows the 16-bit state; a spring that
  // is not finite would stay broken, so it restarts at rest instead.
  if (any(isnan(s)) || any(isinf(s))) s = vec2(0.0);
  vec2 D = clamp(P.ba + s * dt, -0.08, 0.08);

  springOut = vec4(s * warm, F.r, F.g);
  physicsOut = vec4(v, D * warm);
}
