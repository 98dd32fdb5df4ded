/*
 * Reads the plug-in's exported rule text and answers which silent rule applies to a parameter at
 * the current values. ReadParameterRules fetches the text, ParseParameterRules splits it into
 * lines and ReadLine turns each into a rule, so one bad line costs only itself. SilencingRule then
 * looks up the other parameter's value for each candidate rule, and DescribeSilentRule puts the
 * chosen rule into words. Rules refer to parameters by registered name and are resolved against
 * the table at each use, so a rule with an unknown name does no harm.
 */
#include "host/core/plugin/ParameterRules.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>

#include "host/core/plugin/ParameterLookup.h"

namespace fxhost {
namespace {

constexpr std::string_view kHeader = "fx-parameter-rules 1";
constexpr std::size_t kFields = 7;

using RulesFunction = const char*(FF_STDCALL*)();

// Keeps empty fields, so n separators give n + 1 fields and an empty line gives one. The views
// point into `line` and are valid only as long as its characters are.
std::vector<std::string_view> Split(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t end = line.find(separator, start);
    fields.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

// A whole field as a finite number ("%.9g" writes them; from_chars reads them in any
// locale).
template <typename Number>
bool ReadNumber(std::string_view field, Number& number) {
  const char* end = field.data() + field.size();
  const auto [at, error] = std::from_chars(field.data(), end, number);
  // The whole field must be used up: "1x" stops early and fails, as do an empty field and the
  // "inf" and "nan" that from_chars itself accepts.
  return error == std::errc() && at == end && std::isfinite(number);
}

// The rule on one line; empty, with `problem` set, when the line is malformed or of
// a kind this host does not know (no problem then).
std::optional<ParameterRule> ReadLine(std::string_view line, std::string& problem) {
  const std::vector<std::string_view> f = Split(line, '\t');
  // Checked before anything else, since the indexes up to f[6] below rely on it.
  if (f.size() != kFields) {
    problem = std::to_string(f.size()) + " fields instead of " + std::to_string(kFields);
    return std::nullopt;
  }
  ParameterRule rule;
  if (f[0] == "silent") rule.kind = ParameterRule::Kind::Silent;
  else if (f[0] == "shows") rule.kind = ParameterRule::Kind::Shows;
  else return std::nullopt;
  // These assignments copy out of the views, so the rule outlives the text it was read from.
  rule.parameter = f[1];
  rule.other = f[2];
  rule.text = f[6];
  if (rule.parameter.empty() || rule.other.empty()) problem = "a parameter name is empty";
  else if (!ReadNumber(f[3], rule.lo) || !ReadNumber(f[4], rule.hi) || !ReadNumber(f[5], rule.seconds))
    problem = "lo, hi or seconds is not a number";
  else if (rule.lo > rule.hi) problem = "lo is above hi";
  else if (rule.seconds < 0) problem = "seconds is negative";
  // The numbers were read straight into `rule`, which may be half filled here, so it is dropped
  // whole.
  if (!problem.empty()) return std::nullopt;
  return rule;
}

// An option's labels for the values lo to hi, "None" or "Auto or Fragment".
std::string OptionWords(const ParameterInfo& p, float lo, float hi) {
  std::string words;
  for (const OptionElement& e : p.elements)
    if (e.value >= lo && e.value <= hi) words += (words.empty() ? "" : " or ") + e.name;
  return words;
}

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", static_cast<double>(value));
  return text;
}

}  // namespace

std::vector<ParameterRule> ParseParameterRules(std::string_view text, std::ostream& warnings) {
  std::vector<ParameterRule> rules;
  if (text.empty()) return rules;
  std::vector<std::string_view> lines = Split(text, '\n');
  if (lines.back().empty()) lines.pop_back();  // the last line's own end
  // Lines ending in CR LF are accepted too; this comes before the header check, which needs an
  // exact match.
  for (std::string_view& line : lines)
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (lines.empty() || lines[0] != kHeader) {
    warnings << "parameter rules: the text does not start with \"" << kHeader << "\"; no rules read\n";
    return rules;
  }
  // Starts past the header. The warning prints n + 1, so lines count from one as in an editor,
  // with blank lines included.
  for (std::size_t n = 1; n < lines.size(); ++n) {
    if (lines[n].empty()) continue;
    std::string problem;
    if (std::optional<ParameterRule> rule = ReadLine(lines[n], problem)) rules.push_back(std::move(*rule));
    else if (!problem.empty()) warnings << "parameter rules: line " << n + 1 << " skipped: " << problem << "\n";
  }
  return rules;
}

std::vector<ParameterRule> ReadParameterRules(const PluginHost& host, std::ostream& warnings) {
  // The export is optional: a null symbol and a null text both mean no rules, without a warning.
  const auto exported = reinterpret_cast<RulesFunction>(host.Library().Symbol("FXGetParameterRules"));
  const char* text = exported ? exported() : nullptr;
  if (!text) return {};
  std::vector<ParameterRule> rules = ParseParameterRules(text, warnings);
  for (const ParameterRule& rule : rules)
    for (const std::string* name : {&rule.parameter, &rule.other})
      if (!ParameterNamed(host.Parameters(), *name))
        warnings << "parameter rules: the plug-in has no parameter called \"" << *name << "\"\n";
  return rules;
}

// Both ends count, so a rule with lo and hi both 0 holds at exactly 0.
bool Silences(const ParameterRule& rule, float value) { return rule.lo <= value && value <= rule.hi; }

const ParameterRule* SilencingRule(const std::vector<ParameterRule>& rules, const std::vector<ParameterInfo>& table,
                                   const std::vector<float>& values, const ParameterInfo& p) {
  for (const ParameterRule& rule : rules) {
    if (rule.kind != ParameterRule::Kind::Silent || rule.parameter != p.name) continue;
    const ParameterInfo* other = ParameterNamed(table, rule.other);
    // `values` is indexed by the parameter's own index, not by its place among the rules. A rule
    // whose other parameter is unknown or has no value here is passed over.
    if (other && other->index < values.size() && Silences(rule, values[other->index])) return &rule;
  }
  return nullptr;
}

std::string DescribeSilentRule(const ParameterRule& rule, const std::vector<ParameterInfo>& table) {
  const ParameterInfo* other = ParameterNamed(table, rule.other);
  const std::string labels = other ? OptionWords(*other, rule.lo, rule.hi) : "";
  // The reason is searched for this phrase with the labels added, if there are any: "Material is
  // None" in "no debris: Material is None" leaves the reason to stand alone.
  std::string words = (other ? ShownName(*other) : rule.other) + " is ";
  // A reason that says what the other parameter is ("no debris: Material is None",
  // for a range "no debris: Debris is 0") says it better than the host can.
  if (rule.text.find(labels.empty() ? words : words + labels) != std::string::npos) return "does nothing: " + rule.text;
  // From the most specific wording to the least. For a parameter ranging from 0 to 1, a rule from
  // 0 to 0.2 reads "at most 0.2", one from 0.8 to 1 "at least 0.8" and one from 0.2 to 0.8
  // "between 0.2 and 0.8".
  if (!labels.empty()) words += labels;
  else if (rule.lo == rule.hi) words += Number(rule.lo);
  else if (other && rule.lo <= other->min) words += "at most " + Number(rule.hi);
  else if (other && rule.hi >= other->max) words += "at least " + Number(rule.lo);
  else words += "between " + Number(rule.lo) + " and " + Number(rule.hi);
  words = "does nothing while " + words;
  if (!rule.text.empty()) words += ": " + rule.text;
  return words;
}

// Exact and case-sensitive, and blind to shown names, unlike MatchParameter, which serves names
// typed by a user.
const ParameterInfo* ParameterNamed(const std::vector<ParameterInfo>& table, const std::string& name) {
  for (const ParameterInfo& p : table)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace fxhost
