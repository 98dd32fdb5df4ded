// The debris atlas: 12 x 8 tiles of 32 x 32 texels, piece i in column i mod 12
// and row i div 12. A piece that spawned this frame takes the square of the
// effect output around its spawn point; every other tile keeps its picture.
in vec2 uv;
out vec4 fragColor;
uniform sampler2D fxTex;
uniform sampler2D prevAtlas;
uniform sampler2D s0Tex;  // the state just written
uniform sampler2D s2Tex;
uniform float aspect;

void main() {
  vec2 tiles = vec2(12.0, 8.0);
  vec2 t = floor(uv * tiles);
  ivec2 piece = ivec2(int(t.y) * 12 + int(t.x), 0);
  vec4 s2 = texelFetch(s2Tex, piece, 0);
  if (s2.b < 0.5) {
    fragColor = texelFetch(prevAtlas, ivec2(gl_FragCoord.xy), 0);
    return;
  }
  vec2 local = fract(uv * tiles) * 2.0 - 1.0;
  vec2 spawnPoint = texelFetch(s0Tex, piece, 0).rg;
  fragColor = texture(fxTex, spawnPoint + local * s2.r * vec2(1.0 / aspect, 1.0));
}
