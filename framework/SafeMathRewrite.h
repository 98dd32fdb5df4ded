#pragma once
// Turns calls of fragile GLSL built-ins into their guarded fx wrappers.

#include <string>
#include <string_view>

namespace fx {

// Rewrites, in this order, smoothstep, normalize, sqrt, pow, atan, log2 and log
// (inversesqrt is left alone). A name counts as a call when it does not follow
// a letter, digit, '.' or '_' and is followed, after spaces or tabs only, by
// '('. Comments are rewritten too. Idempotent.
std::string SafeMathRewrite(std::string text);

// Replaces the first occurrence only; false when there is none.
bool ReplaceFirst(std::string& text, std::string_view from, std::string_view to);
// Replaces every occurrence, resuming right after each replacement.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

}  // namespace fx
