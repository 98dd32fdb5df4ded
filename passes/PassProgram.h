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

// The fragment text with `#define name` right after its #version line: one
// pass's source compiled with and without an optional part.
std::string WithDefine(const std::string& fragment, const char* name);

// The two halves of CompilePass, for programs compiled in the background:
// StartPass starts compiling and linking, FinishPass waits for the link and ties
// the samplers.
bool StartPass(ffglex::FFGLShader& program, const std::string& fragment);
bool FinishPass(ffglex::FFGLShader& program, SamplerUnits samplers);

}  // namespace passes
