#pragma once
// Compile messages in the terms of the files a shader text was joined from.
//
// GLSL's #line names a source by number only, so a joined text marks the start
// of each file with "#line 1 <number> // <file name>": the driver counts lines
// from there and reports "<number>:<line>(<column>)", and the comment keeps the
// name for the log. The comment is stripped before preprocessing, so the
// markers change nothing but the numbers in messages.

#include <string>
#include <string_view>

namespace ffglex {

// The marker line that starts file `name` as source `number` (1 or more), with
// its line break.
std::string SourceMarker(int number, std::string_view name);

// `log` with every location at the start of a line that names a marked source
// of `shaderText` rewritten to "<file name>:<line>" (":<column>" after it when
// the message has one). Understands Mesa's "3:7(12):", glslang's "ERROR: 3:7:"
// and the "3(7) :" of other drivers; other lines are kept as they are.
std::string NameSources(std::string_view shaderText, std::string_view log);

}  // namespace ffglex
