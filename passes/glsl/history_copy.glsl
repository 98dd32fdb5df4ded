#version 410 core
// Stores the visible part of the input, so a past frame always covers 0..1 in uv.
in vec2 uv;
out vec4 fragColor;
uniform sampler2D inputTexture;
uniform vec2 maxUV;

void main() { fragColor = texture(inputTexture, uv * maxUV); }
