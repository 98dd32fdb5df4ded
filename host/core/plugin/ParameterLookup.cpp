/*
 * Turns what a user types into a parameter and a value that can be sent to it. Names go through
 * MatchParameter, which tries an exact match before a folded one; FindParameter builds on it and,
 * when nothing matches, uses CloseParameterNames to word the error. Values go through TextValue,
 * which tries labels before numbers and hands numbers to NumberValue for clamping and snapping to
 * an option. Nothing here talks to the plug-in or keeps state: the functions work on the parameter
 * table they are given, and an adjusted value is reported in the result's warning instead of being
 * printed.
 */
#include "host/core/plugin/ParameterLookup.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "host/core/base/HostError.h"
#include "host/core/base/Json.h"
#include "host/core/base/Options.h"

namespace fxhost {
namespace {

// Lower case, with underscores as blanks: "Volume_3D", "volume 3d" and "VOLUME 3D" agree.
std::string Folded(const std::string& text) {
  std::string folded;
  for (unsigned char ch : text) folded += ch == '_' ? ' ' : static_cast<char>(std::tolower(ch));
  return folded;
}

// Levenshtein distance kept in one row: after pass i, row[j] is the number of edits from the first
// i characters of `a` to the first j of `b`. "hue" to "hum" gives 1, and an empty `a` gives the
// length of `b`.
std::size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // The value up and to the left is overwritten before it is needed, so it is carried along in
    // `diagonal`.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::string Joined(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
  return list;
}

// Compares exactly, so a value that is not precisely an option's gets no label and the warnings
// stay readable for parameters without options.
std::string LabelAt(const ParameterInfo& p, float value) {
  for (const OptionElement& e : p.elements)
    if (e.value == value) return " (" + e.name + ")";
  return "";
}

// The value of `p`'s option nearest `value` (the first of two as near); `value` itself
// for a parameter that has no options.
float NearestOption(const ParameterInfo& p, float value) {
  if (p.elements.empty()) return value;
  float nearest = p.elements.front().value;
  // The strict comparison keeps the earlier option on a tie: with options 0, 1 and 2, the value
  // 1.5 gives 1.
  for (const OptionElement& e : p.elements)
    if (std::abs(e.value - value) < std::abs(nearest - value)) nearest = e.value;
  return nearest;
}

}  // namespace

std::string ShownName(const ParameterInfo& p) { return p.displayName.empty() ? p.name : p.displayName; }

std::vector<std::string> CloseParameterNames(const std::vector<ParameterInfo>& table, const std::string& name) {
  const std::string wanted = Folded(name);
  std::vector<std::pair<std::size_t, std::string>> close;
  for (const ParameterInfo& p : table) {
    if (!p.visible) continue;
    const std::string shown = Folded(ShownName(p));
    const std::size_t distance = EditDistance(wanted, shown);
    const bool contains = !wanted.empty() && (shown.find(wanted) != std::string::npos ||
                                              wanted.find(shown) != std::string::npos);
    // Short names allow 2 edits and longer ones a third of their length, so "volume 3d" (9
    // characters) allows 3. Containment admits a name however far away it is, but the distance
    // still ranks it: "deb" is 10 edits from "debris amount" and comes after closer names.
    if (contains || distance <= std::max<std::size_t>(2, shown.size() / 3)) close.emplace_back(distance, ShownName(p));
  }
  // Stable, so names equally far away stay in table order.
  std::stable_sort(close.begin(), close.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  for (const auto& c : close) names.push_back(c.second);
  return names;
}

// The exact pass covers the whole table before any folding, so an exact name further down wins
// over a folded match higher up, and names that differ only in case can still be reached.
const ParameterInfo* MatchParameter(const std::vector<ParameterInfo>& table, const std::string& name) {
  for (const ParameterInfo& p : table)
    if (p.name == name || p.displayName == name) return &p;
  const ParameterInfo* found = nullptr;
  for (const ParameterInfo& p : table) {
    if (Folded(p.name) != Folded(name) && Folded(p.displayName) != Folded(name)) continue;
    if (found && found != &p)
      throw HostError(JsonString(name) + " could be " + ShownName(*found) + " or " + ShownName(p) +
                      ": give the name exactly");
    found = &p;
  }
  return found;
}

// A hidden parameter is found when named, but neither list in the error messages mentions one.
const ParameterInfo& FindParameter(const std::vector<ParameterInfo>& table, const std::string& name) {
  if (const ParameterInfo* found = MatchParameter(table, name)) return *found;
  // Quoted as JSON, so that a name holding a NUL or a line break shows whole.
  const std::string unknown = "the plug-in has no parameter called " + JsonString(name);
  const std::vector<std::string> close = CloseParameterNames(table, name);
  if (!close.empty()) throw HostError(unknown + "; did you mean " + Joined(close) + "?");
  std::vector<std::string> all;
  for (const ParameterInfo& p : table)
    if (p.visible) all.push_back(ShownName(p));
  throw HostError(unknown + "; its parameters: " + Joined(all));
}

ParameterValue NumberValue(const ParameterInfo& p, double number) {
  if (CarriesText(p.type)) throw HostError(ShownName(p) + " takes a text, not a number");
  // Must come before the clamp, which cannot bring a NaN into the range.
  if (!std::isfinite(number)) throw HostError(ShownName(p) + ": the value must be a finite number");
  // The plug-in keeps a ranged value as it comes, so one beyond the range would reach
  // the shaders as it is; a host's slider never sends one, and neither does fxhost.
  const double kept = std::clamp(number, static_cast<double>(std::min(p.min, p.max)),
                                 static_cast<double>(std::max(p.min, p.max)));
  ParameterValue result{static_cast<float>(kept), "", ""};
  // Compared as doubles, before the narrowing to float counts, so 0.1 inside its range raises no
  // warning for mere rounding. With a range of 0 to 1, 1.5 becomes 1 with a warning.
  if (kept != number) {
    result.warning = ShownName(p) + ": " + JsonNumber(number, 6) + " is outside its range " + JsonFloat(p.min) +
                     " to " + JsonFloat(p.max) + "; " + JsonFloat(result.number) + LabelAt(p, result.number) +
                     " is used";
  } else if (const float option = NearestOption(p, result.number); option != result.number) {
    // An option between two others would reach the plug-in as neither.
    result.warning = ShownName(p) + ": " + JsonNumber(number, 6) + " is none of its options' values; " +
                     JsonFloat(option) + LabelAt(p, option) + ", the nearest, is used";
    result.number = option;
  }
  return result;
}

ParameterValue TextValue(const ParameterInfo& p, const std::string& text) {
  // A plug-in takes its text as a C string, so a NUL would end it unseen.
  if (text.find('\0') != std::string::npos)
    throw HostError(ShownName(p) + ": " + JsonString(text) + " holds a NUL character, which would end the text there");
  if (CarriesText(p.type)) return {0, text, ""};
  // Labels come before numbers, so an option labelled "2" is chosen by its label even if its value
  // is 0. An exact label likewise wins over one that differs in case or underscores.
  for (const OptionElement& e : p.elements)
    if (e.name == text) return {e.value, "", ""};
  for (const OptionElement& e : p.elements)
    if (Folded(e.name) == Folded(text)) return {e.value, "", ""};
  try {
    return NumberValue(p, ParseNumber(text));
  } catch (const HostError&) {
    // Replaces the error of either call above, so "inf" and "abc" alike are answered with the
    // labels the user can choose from.
    std::vector<std::string> labels;
    for (const OptionElement& e : p.elements) labels.push_back(e.name);
    throw HostError(ShownName(p) + ": " + JsonString(text) + " is " +
                    (labels.empty() ? "not a number" : "neither a number nor a label (" + Joined(labels) + ")"));
  }
}

}  // namespace fxhost
