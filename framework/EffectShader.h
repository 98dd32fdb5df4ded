#pragma once
// An effect's shader as SetupEffect takes it: the text and the name of the file
// it came from, which compile messages give with the line of that file.
// fx_add_effect declares one of these for the effect's shader; a bare text is
// taken too and called "effect.glsl" in messages.

namespace fx {

inline constexpr const char* kUnnamedEffectFile = "effect.glsl";

struct EffectShader {
  // Implicit, so that SetupEffect takes a bare text as well.
  constexpr EffectShader(const char* shaderText) : text(shaderText) {}
  constexpr EffectShader(const char* shaderText, const char* fileName) : text(shaderText), file(fileName) {}

  const char* text;
  const char* file = kUnnamedEffectFile;
};

}  // namespace fx
