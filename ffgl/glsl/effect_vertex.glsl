#version 410 core
layout(location = 0) in vec4 vPosition;
layout(location = 1) in vec2 vUV;
// The used fraction of the input texture: i_uv addresses only the picture.
uniform vec2 maxUV;
out vec2 i_uv;

void main() {
  gl_Position = vPosition;
  i_uv = vUV * maxUV;
}
