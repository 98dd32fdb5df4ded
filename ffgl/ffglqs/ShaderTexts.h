#pragma once
// GLSL texts of the quick-start layer, embedded from ffgl/glsl at build time.

namespace ffglqs::glsl {

extern const char plugin_header[];   // version, default uniforms, fragColor
extern const char effect_snippet[];  // i_uv and inputTexture
extern const char effect_vertex[];   // the effect vertex stage (i_uv = uv * maxUV)

}  // namespace ffglqs::glsl
