#version 410 core
// Shared by every framework pass: uv runs 0..1 across the target, (0, 0) at the lower left.
layout(location = 0) in vec4 vPosition;
layout(location = 1) in vec2 vUV;
out vec2 uv;

void main() {
  gl_Position = vPosition;
  uv = vUV;
}
