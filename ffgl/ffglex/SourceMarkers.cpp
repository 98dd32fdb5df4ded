#include "ffgl/ffglex/SourceMarkers.h"

#include <cctype>
#include <map>

namespace ffglex {
namespace {

constexpr std::string_view kMarker = "#line 1 ";
constexpr std::string_view kNameStart = " // ";

using SourceNames = std::map<long, std::string>;

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The number at `at`, and `at` moved past it; -1 when there is none.
long ReadNumber(std::string_view text, std::size_t& at) {
  if (at >= text.size() || !IsDigit(text[at])) return -1;
  long value = 0;
  for (; at < text.size() && IsDigit(text[at]) && value < 100000000; ++at) value = value * 10 + (text[at] - '0');
  return value;
}

SourceNames MarkedSources(std::string_view text) {
  SourceNames names;
  for (std::size_t at = text.find(kMarker); at != std::string_view::npos; at = text.find(kMarker, at + 1)) {
    if (at > 0 && text[at - 1] != '\n') continue;
    std::size_t cursor = at + kMarker.size();
    const long number = ReadNumber(text, cursor);
    if (number < 1 || text.substr(cursor, kNameStart.size()) != kNameStart) continue;
    cursor += kNameStart.size();
    const std::size_t end = text.find('\n', cursor);
    names[number] = std::string(text.substr(cursor, end == std::string_view::npos ? end : end - cursor));
  }
  return names;
}

// One line of a log, its leading location named when it is a marked source.
std::string NamedLine(std::string_view line, const SourceNames& names) {
  std::size_t at = 0;
  for (std::string_view severity : {"ERROR: ", "WARNING: "})
    if (line.substr(0, severity.size()) == severity) at = severity.size();
  const std::size_t start = at;
  const long source = ReadNumber(line, at);
  const auto name = names.find(source);
  if (name == names.end() || at >= line.size()) return std::string(line);
  long row = -1, column = -1;
  if (line[at] == ':') {  // 3:7(12) or 3:7
    ++at;
    row = ReadNumber(line, at);
    if (row >= 0 && at < line.size() && line[at] == '(') {
      ++at;
      column = ReadNumber(line, at);
      if (column < 0 || at >= line.size() || line[at] != ')') return std::string(line);
      ++at;
    }
  } else if (line[at] == '(') {  // 3(7)
    ++at;
    row = ReadNumber(line, at);
    if (row < 0 || at >= line.size() || line[at] != ')') return std::string(line);
    ++at;
  }
  if (row < 0) return std::string(line);
  std::string named(line.substr(0, start));
  named.append(name->second).append(":").append(std::to_string(row));
  if (column >= 0) named.append(":").append(std::to_string(column));
  return named.append(line.substr(at));
}

}  // namespace

std::string SourceMarker(int number, std::string_view name) {
  return std::string(kMarker) + std::to_string(number) + std::string(kNameStart) + std::string(name) + "\n";
}

std::string NameSources(std::string_view shaderText, std::string_view log) {
  const SourceNames names = MarkedSources(shaderText);
  if (names.empty()) return std::string(log);
  std::string named;
  for (std::size_t start = 0; start < log.size();) {
    std::size_t end = log.find('\n', start);
    const bool lastLine = end == std::string_view::npos;
    if (lastLine) end = log.size();
    named += NamedLine(log.substr(start, end - start), names);
    if (!lastLine) named += '\n';
    start = end + 1;
  }
  return named;
}

}  // namespace ffglex
