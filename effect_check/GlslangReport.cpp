#include "effect_check/GlslangReport.h"

#include <utility>

#include "ffgl/ffglex/SourceMarkers.h"

namespace fx {
namespace {

// "file:7: 'Glw' : undeclared identifier" into its location and message; false for
// glslang's summary lines ("2 compilation errors.") and its echo of the first
// error ("'' : compilation terminated").
bool SplitLocated(std::string_view line, std::string_view& location, std::string_view& message) {
  // The location ends at the first ": " (a file name may hold a colon, not ": ").
  const std::size_t end = line.find(": ");
  if (end == std::string_view::npos || end == 0 || line[end - 1] < '0' || line[end - 1] > '9') return false;
  location = line.substr(0, end);
  message = line.substr(end + 2);
  while (!message.empty() && message.back() == ' ') message.remove_suffix(1);
  return message.find("compilation terminated") == std::string_view::npos;
}

}  // namespace

std::vector<std::string> CompilerStyleReport(std::string_view shaderText, std::string_view glslangOutput) {
  const std::string named = ffglex::NameSources(shaderText, glslangOutput);
  std::vector<std::string> report;
  for (std::size_t start = 0; start < named.size();) {
    std::size_t end = named.find('\n', start);
    if (end == std::string::npos) end = named.size();
    const std::string_view line = std::string_view(named).substr(start, end - start);
    start = end + 1;
    for (const auto& [tag, severity] : {std::pair<std::string_view, const char*>{"ERROR: ", "error"},
                                        std::pair<std::string_view, const char*>{"WARNING: ", "warning"}}) {
      std::string_view location, message;
      if (line.substr(0, tag.size()) == tag && SplitLocated(line.substr(tag.size()), location, message))
        report.push_back(std::string(location) + ": " + severity + ": " + std::string(message));
    }
  }
  return report;
}

}  // namespace fx
