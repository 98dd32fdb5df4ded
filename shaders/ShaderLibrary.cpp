/*
 * Keeps the table of the framework's GLSL pieces and hands out views of it. Entries hold pointers
 * to the text arrays, so no text is copied, and the accessors return a span or references to
 * constants that live as long as the program.
 */
#include "shaders/ShaderLibrary.h"

namespace fx::shaders {
namespace text {
// A const array at namespace scope is private to its source file unless declared extern, so the
// keyword is what lets these names refer to shared definitions.
extern const char library_core[];
extern const char studio3d_volume[];
extern const char library_colour[];
extern const char studio3d_make3d[];
extern const char library_hud[];
extern const char brand[];
extern const char safe_math[];
extern const char main_wrapper[];
extern const char pre_wrapper[];
extern const char state_wrapper[];
}  // namespace text

namespace {

// Source number 1 is the effect's own file.
constexpr ShaderFile kLibrary[] = {
    {2, "shaders/library_core.glsl", text::library_core},
    {3, "shaders/studio3d_volume.glsl", text::studio3d_volume},
    {4, "shaders/library_colour.glsl", text::library_colour},
    {5, "shaders/studio3d_make3d.glsl", text::studio3d_make3d},
    {6, "shaders/library_hud.glsl", text::library_hud},
    {7, "shaders/brand.glsl", text::brand},
};
// The numbers carry on from the table's last, 7, so that no two pieces share one.
constexpr ShaderFile kSafeMath{8, "shaders/safe_math.glsl", text::safe_math};
constexpr ShaderFile kMainWrapper{9, "shaders/main_wrapper.glsl", text::main_wrapper};
constexpr ShaderFile kPreWrapper{10, "shaders/pre_wrapper.glsl", text::pre_wrapper};
constexpr ShaderFile kStateWrapper{11, "shaders/state_wrapper.glsl", text::state_wrapper};

}  // namespace

std::span<const ShaderFile> CommonLibrary() { return kLibrary; }
const ShaderFile& SafeMath() { return kSafeMath; }
const ShaderFile& MainWrapper() { return kMainWrapper; }
const ShaderFile& PreWrapper() { return kPreWrapper; }
const ShaderFile& StateWrapper() { return kStateWrapper; }

}  // namespace fx::shaders
