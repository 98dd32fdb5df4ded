/*
 * Declares exactly one input to the host and hands out default vertex and fragment texts, which a
 * derived class may override.
 */
#include "ffgl/ffglqs/Effect.h"

#include "ffgl/ffglqs/ShaderTexts.h"

namespace ffglqs {

Effect::Effect(bool supportTopLeftTextureOrientation) {
  SetTopLeftTextureOrientationSupported(supportTopLeftTextureOrientation);
  SetMinInputs(1);
  SetMaxInputs(1);
}

std::string Effect::VertexShaderCode() const { return glsl::effect_vertex; }

std::string Effect::FragmentSnippet() const { return glsl::effect_snippet; }

}  // namespace ffglqs
