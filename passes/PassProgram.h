#pragma once
// Compiling a framework pass: the shared vertex stage, the pass's fragment text,
// and its samplers tied to their texture units once.

#include <initializer_list>
#include <string>
#include <utility>

#include "ffgl/ffglex/FFGLShader.h"

namespace passes {

using SamplerUnits = std::initializer_list<std::pair<const char*, int>>;

bool CompilePass(ffglex::FFGLShader& program, const std::string& fragment, SamplerUnits samplers);

}  // namespace passes
