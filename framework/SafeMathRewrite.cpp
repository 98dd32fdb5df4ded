/*
 * Edits GLSL text by plain search and replace, without parsing it. SafeMathRewrite goes through
 * the table one name at a time and changes only matches that look like calls, while the two
 * replace helpers change any match.
 */
#include "framework/SafeMathRewrite.h"

#include <cctype>

namespace fx {
namespace {

struct Rewrite {
  std::string_view name, replacement;
};

// inversesqrt is replaced by itself: it is listed only to keep the order whole.
constexpr Rewrite kRewrites[] = {
    {"smoothstep", "fxSmoothstep"}, {"normalize", "fxNormalize"}, {"inversesqrt", "inversesqrt"},
    {"sqrt", "fxSqrt"},             {"pow", "fxPow"},             {"atan", "fxAtan"},
    {"log2", "fxLog2"},             {"log", "fxLog"},
};

bool IsNameChar(char c) {
  // The cast is needed because isalnum is undefined for negative char values, which non-ASCII
  // bytes can be.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
}

bool IsCallAt(const std::string& text, std::size_t at, std::size_t length) {
  // Keeps "sqrt" inside "inversesqrt(" from matching, as an 'e' comes before it. Likewise "log" in
  // "log2(" fails the test below, since '2' is not '('.
  if (at > 0 && IsNameChar(text[at - 1])) return false;
  std::size_t next = at + length;
  while (next < text.size() && (text[next] == ' ' || text[next] == '\t')) ++next;
  return next < text.size() && text[next] == '(';
}

void RewriteCalls(std::string& text, const Rewrite& rewrite) {
  std::size_t at = text.find(rewrite.name);
  while (at != std::string::npos) {
    if (IsCallAt(text, at, rewrite.name.size())) {
      text.replace(at, rewrite.name.size(), rewrite.replacement);
      // Resumes behind the inserted name, so replaced text is not searched again.
      at = text.find(rewrite.name, at + rewrite.replacement.size());
    } else {
      at = text.find(rewrite.name, at + 1);
    }
  }
}

}  // namespace

std::string SafeMathRewrite(std::string text) {
  for (const Rewrite& rewrite : kRewrites) RewriteCalls(text, rewrite);
  return text;
}

bool ReplaceFirst(std::string& text, std::string_view from, std::string_view to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) return false;
  text.replace(at, from.size(), to);
  return true;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // Skipping the inserted text lets the loop end even when the replacement contains the searched
  // text.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace fx
