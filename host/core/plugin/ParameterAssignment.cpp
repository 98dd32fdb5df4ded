#include "host/core/plugin/ParameterAssignment.h"

#include "host/core/base/HostError.h"
#include "host/core/base/Options.h"

namespace fxhost {
namespace {

float ValueFor(const ParameterInfo& p, const std::string& text) {
  for (const OptionElement& e : p.elements)
    if (e.name == text) return e.value;
  try {
    return static_cast<float>(ParseNumber(text));
  } catch (const HostError&) {
    std::string labels;
    for (const OptionElement& e : p.elements) labels += (labels.empty() ? "" : ", ") + e.name;
    throw HostError("--set " + p.name + ": \"" + text + "\" is " +
                    (labels.empty() ? "not a number" : "neither a number nor a label (" + labels + ")"));
  }
}

// In a text value "\n" stands for a line break, which a command line cannot hold
// easily. File paths are left alone: Windows paths hold backslashes.
std::string TextFor(const ParameterInfo& p, const std::string& text) {
  if (p.type != FF_TYPE_TEXT) return text;
  std::string lines;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const bool lineBreak = text[at] == '\\' && at + 1 < text.size() && text[at + 1] == 'n';
    lines += lineBreak ? '\n' : text[at];
    at += lineBreak ? 1 : 0;
  }
  return lines;
}

}  // namespace

void ApplyAssignment(const PluginHost& host, HostInstance& instance, const std::string& assignment) {
  const std::size_t equals = assignment.find('=');
  if (equals == std::string::npos) throw HostError("--set \"" + assignment + "\" is not NAME=VALUE");
  const std::string name = assignment.substr(0, equals);
  std::string text = assignment.substr(equals + 1);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  const ParameterInfo& p = host.Parameters()[host.ParameterIndex(name)];
  const FFResult result =
      CarriesText(p.type) ? instance.SetParamText(p.index, TextFor(p, text).c_str())
                          : instance.SetParam(p.index, ValueFor(p, text));
  if (result != FF_SUCCESS)
    throw HostError("SET_PARAMETER " + name + " = " + text + " answered FF_FAIL");
}

}  // namespace fxhost
