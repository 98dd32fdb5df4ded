#pragma once
// Which pass a line of an effect's shader belongs to. Every pass (main, and pre and
// state when switched on) compiles the effect's whole file, so an error in it is
// found by each; the pass to name is the one whose function holds the line.

#include <string>
#include <string_view>

namespace fx {

// The name of the function whose definition (its signature to its closing brace)
// holds line `line` (from 1) of `text`; empty for a line outside every function.
// Comments and preprocessor lines are passed over.
std::string FunctionAt(std::string_view text, int line);

// The effect's own file in an assembled pass: its name and the lines after its
// marker (source 1) up to the next file's; both empty when the pass has no such
// marker.
struct EffectFile {
  std::string_view name, text;
};
EffectFile EffectFileIn(std::string_view passText);

// What to say after a finding at `line` of the effect's file (`effectText`), which
// the passes `passes` ("main, pre") reported: "in main(), the main pass", "in
// glow(), compiled by main, pre", or "outside any function, compiled by main, pre".
// The main pass's text names the entry fxMainVob; it is called main here.
std::string WherePassesMeetIt(std::string_view effectText, int line, const std::string& passes);

}  // namespace fx
