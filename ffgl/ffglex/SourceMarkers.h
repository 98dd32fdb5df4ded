#pragma once
// Compile messages in the terms of the files a shader text was joined from.
//
// A joined text marks the start of each file with a #line directive and keeps
// the file's name in a comment on it: "#line 100001 1 // my_effect.glsl". GLSL's
// #line can name a source only by number, and Mesa reports every message as
// source 0 whatever the number, so each file gets lines of its own instead:
// file k counts from k * 100000 + 1, and a message's line alone tells the file
// and the line in it. Comments are stripped before preprocessing, so the markers
// change nothing but the numbers in messages.

#include <string>
#include <string_view>

namespace ffglex {

// The marker line that starts file `name` as source `number` (1 or more), with
// its line break.
std::string SourceMarker(int number, std::string_view name);

// `log` with every location at the start of a line that falls in a marked file
// of `shaderText` rewritten to "<file name>:<line>" (":<column>" after it when
// the message has one). Understands Mesa's "0:100007(12):", glslang's
// "ERROR: 1:100007:" and the "0(100007) :" of other drivers; other lines, and
// locations before the first marker, are kept as they are.
std::string NameSources(std::string_view shaderText, std::string_view log);

}  // namespace ffglex
