/*
 * Writes numbered marker lines for shader text and later uses them to turn the line numbers in a
 * compile log back into file names and lines. NameSources collects the text's markers into a map
 * sorted by first line, then passes each log line through NamedLine. A line whose location cannot
 * be parsed or placed is copied unchanged, so no message is lost.
 */
#include "ffgl/ffglex/SourceMarkers.h"

#include <cctype>
#include <map>

namespace ffglex {
namespace {

constexpr long kLinesPerSource = 100000;
constexpr std::string_view kMarker = "#line ";
constexpr std::string_view kNameStart = " // ";

using FirstLines = std::map<long, std::string>;  // a file's first line number, its name

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The number at `at`, and `at` moved past it; -1 when there is none.
long ReadNumber(std::string_view text, std::size_t& at) {
  if (at >= text.size() || !IsDigit(text[at])) return -1;
  long value = 0;
  // Stopping once the value reaches 100000000 limits it to nine digits, which a 32-bit long can
  // hold.
  for (; at < text.size() && IsDigit(text[at]) && value < 100000000; ++at) value = value * 10 + (text[at] - '0');
  return value;
}

FirstLines MarkedFiles(std::string_view text) {
  FirstLines files;
  for (std::size_t at = text.find(kMarker); at != std::string_view::npos; at = text.find(kMarker, at + 1)) {
    // Only a marker at the very start of a line counts.
    if (at > 0 && text[at - 1] != '\n') continue;
    std::size_t cursor = at + kMarker.size();
    const long first = ReadNumber(text, cursor);
    if (first < 1 || cursor >= text.size() || text[cursor] != ' ') continue;
    ++cursor;
    if (ReadNumber(text, cursor) < 1 || text.substr(cursor, kNameStart.size()) != kNameStart) continue;
    cursor += kNameStart.size();
    const std::size_t end = text.find('\n', cursor);
    files[first] = std::string(text.substr(cursor, end == std::string_view::npos ? end : end - cursor));
  }
  return files;
}

// One line of a log, its leading location named when it lies in a marked file.
std::string NamedLine(std::string_view line, const FirstLines& files) {
  std::size_t at = 0;
  for (std::string_view severity : {"ERROR: ", "WARNING: "})
    if (line.substr(0, severity.size()) == severity) at = severity.size();
  const std::size_t start = at;
  if (ReadNumber(line, at) < 0 || at >= line.size()) return std::string(line);  // the source number
  long row = -1, column = -1;
  if (line[at] == ':') {  // 0:7(12) or 0:7
    ++at;
    row = ReadNumber(line, at);
    if (row >= 0 && at < line.size() && line[at] == '(') {
      ++at;
      column = ReadNumber(line, at);
      if (column < 0 || at >= line.size() || line[at] != ')') return std::string(line);
      ++at;
    }
  } else if (line[at] == '(') {  // 0(7)
    ++at;
    row = ReadNumber(line, at);
    if (row < 0 || at >= line.size() || line[at] != ')') return std::string(line);
    ++at;
  }
  auto file = files.upper_bound(row);
  if (row < 0 || file == files.begin()) return std::string(line);
  --file;
  if (row - file->first >= kLinesPerSource) return std::string(line);
  std::string named(line.substr(0, start));
  named.append(file->second).append(":").append(std::to_string(row - file->first + 1));
  if (column >= 0) named.append(":").append(std::to_string(column));
  // What follows the location is kept, so "0:100007(12): error" becomes "a.glsl:7:12: error".
  return named.append(line.substr(at));
}

}  // namespace

std::string SourceMarker(int number, std::string_view name) {
  std::string marker(kMarker);
  marker.append(std::to_string(number * kLinesPerSource + 1)).append(" ").append(std::to_string(number));
  return marker.append(kNameStart).append(name).append("\n");
}

std::string NameSources(std::string_view shaderText, std::string_view log) {
  const FirstLines files = MarkedFiles(shaderText);
  if (files.empty()) return std::string(log);
  std::string named;
  for (std::size_t start = 0; start < log.size();) {
    std::size_t end = log.find('\n', start);
    const bool lastLine = end == std::string_view::npos;
    if (lastLine) end = log.size();
    named += NamedLine(log.substr(start, end - start), files);
    if (!lastLine) named += '\n';
    // After the last line this steps past the log's size and ends the loop; no line break is added
    // that the log lacked.
    start = end + 1;
  }
  return named;
}

}  // namespace ffglex
