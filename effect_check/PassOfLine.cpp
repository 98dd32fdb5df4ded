/*
 * Finds the function around a reported shader line by a single pass over the characters, counting
 * braces and parentheses instead of parsing. EffectFileIn cuts the effect's own text out of an
 * assembled pass, and WherePassesMeetIt hands such text to FunctionAt, which counts its lines from
 * 1, and words the answer. No state is kept between calls.
 */
#include "effect_check/PassOfLine.h"

#include <algorithm>
#include <cctype>

#include "ffgl/ffglex/SourceMarkers.h"

namespace fx {
namespace {

// The cast matters: std::isalnum is undefined for the negative values a plain char can hold.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

std::string FunctionAt(std::string_view text, int line) {
  int at = 1, depth = 0, parens = 0;
  std::string word, candidate;  // the last name read; the name before a '(' at depth 0
  int candidateLine = 0, start = 0;
  bool lineStart = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      ++at;
      lineStart = true;
      continue;
    }
    if (lineStart && c == '#') {  // a preprocessor line, to its end
      while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
      continue;
    }
    if (!std::isspace(static_cast<unsigned char>(c))) lineStart = false;
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
      continue;
    }
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      for (i += 2; i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/'); ++i)
        if (text[i] == '\n') ++at;
      ++i;
      continue;
    }
    if (IsNameChar(c)) {
      if (i == 0 || !IsNameChar(text[i - 1])) word.clear();
      word += c;
      continue;
    }
    if (depth > 0) {
      if (c == '{') ++depth;
      if (c == '}' && --depth == 0) {
        if (!candidate.empty() && line >= start && line <= at) return candidate;
        candidate.clear();
      }
      continue;
    }
    // Only an outermost '(' names a candidate: in "glow(vec2(1.0))" it stays glow.
    if (c == '(' && parens++ == 0) {
      candidate = word;
      candidateLine = at;
    } else if (c == ')') {
      --parens;
    } else if (c == ';') {
      // A prototype or global initialiser ends here, so its name can't pass to a later block.
      candidate.clear();
    } else if (c == '{') {
      depth = 1;
      start = candidate.empty() ? at : candidateLine;
    }
  }
  return {};
}

// Both views point into `passText`, which must outlive them.
EffectFile EffectFileIn(std::string_view passText) {
  std::string marker = ffglex::SourceMarker(1, "");
  marker.pop_back();  // its line break: the name follows
  const std::size_t begin = passText.find(marker);
  if (begin == std::string_view::npos) return {};
  const std::string_view rest = passText.substr(begin + marker.size());
  const std::size_t nameEnd = std::min(rest.find('\n'), rest.size());
  // The clamp keeps substr from throwing when the name ends the text without a line break.
  const std::string_view text = rest.substr(std::min(nameEnd + 1, rest.size()));
  return {rest.substr(0, nameEnd), text.substr(0, text.find("\n#line "))};
}

std::string WherePassesMeetIt(std::string_view effectText, int line, const std::string& passes) {
  const std::string function = FunctionAt(effectText, line);
  // An entry function names its pass whatever `passes` lists.
  if (function == "fxMainVob" || function == "main") return "in main(), the main pass";
  if (function == "fxPre") return "in fxPre(), the pre pass";
  if (function == "fxState") return "in fxState(), the state pass";
  if (function.empty()) return "outside any function, compiled by " + passes;
  return "in " + function + "(), compiled by " + passes;
}

}  // namespace fx
