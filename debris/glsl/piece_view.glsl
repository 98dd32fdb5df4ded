// A piece as the camera sees it: perspective from 2 frame heights away, with
// the radius beyond which nothing of it is drawn.
uniform sampler2D s0Tex, s1Tex, s2Tex, s3Tex;
uniform float aspect, lastDt;
uniform float mStretch, mExpand, mFlutA;

struct PieceView {
  int i;
  vec4 s0, s2, s3;
  float k;      // perspective factor: nearer pieces are bigger
  vec2 cp;      // projected centre, aspect space
  vec2 vP;      // projected velocity
  float v;      // its length
  float z0;     // projected half-size
  float radius; // bounding radius around cp
};

PieceView viewPiece(int i) {
  PieceView p;
  p.i = i;
  ivec2 texel = ivec2(i, 0);
  p.s0 = texelFetch(s0Tex, texel, 0);
  p.s2 = texelFetch(s2Tex, texel, 0);
  p.s3 = texelFetch(s3Tex, texel, 0);
  p.k = 2.0 / max(2.0 + p.s3.r, 0.35);
  vec2 O = vec2(aspect * 0.5, 0.5);
  p.cp = O + (vec2(p.s0.r * aspect, p.s0.g) - O) * p.k;
  p.vP = vec2(p.s0.b * aspect, p.s0.a) * p.k;
  p.v = length(p.vP);
  p.z0 = p.s2.r * p.k;
  p.radius = p.z0 * (1.0 + mStretch * p.v * 8.0) * (1.0 + mExpand) * 1.7 + mFlutA * 0.2 + p.v * lastDt * 1.5;
  return p;
}

float lifeOf(int i) { return texelFetch(s1Tex, ivec2(i, 0), 0).r; }
