#pragma once
// GLSL texts of the framework's own passes, embedded from passes/glsl.

namespace passes::glsl {

extern const char framework_vertex[];
extern const char stabiliser[];
extern const char mask_field[];
extern const char blur[];
extern const char field_smooth[];
extern const char blit[];
extern const char reveal_changes[];
extern const char reveal[];
extern const char physics_gradients[];
extern const char physics[];
extern const char history_copy[];

}  // namespace passes::glsl
