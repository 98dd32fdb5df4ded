/*
 * Turns a look and NAME=VALUE texts into parameter values and sends them to an instance. The look
 * goes first and the assignments follow in order, so the last value given for a parameter wins. A
 * failure throws HostError and stops the rest, but values already sent stay set.
 */
#include "host/core/plugin/ParameterAssignment.h"

#include <iostream>

#include "host/core/base/HostError.h"
#include "host/core/plugin/Look.h"
#include "host/core/plugin/ParameterLookup.h"

namespace fxhost {
namespace {

// In a text value "\n" stands for a line break, which a command line cannot hold
// easily. File paths are left alone: Windows paths hold backslashes.
std::string LineBreaks(const ParameterInfo& p, const std::string& text) {
  if (p.type != FF_TYPE_TEXT) return text;
  std::string lines;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // A backslash at the very end, or before another character, is kept as it is.
    const bool lineBreak = text[at] == '\\' && at + 1 < text.size() && text[at + 1] == 'n';
    lines += lineBreak ? '\n' : text[at];
    at += lineBreak ? 1 : 0;
  }
  return lines;
}

}  // namespace

void SendValue(HostInstance& instance, const ParameterInfo& p, const ParameterValue& value) {
  const FFResult result = CarriesText(p.type) ? instance.SetParamText(p.index, value.text.c_str())
                                              : instance.SetParam(p.index, value.number);
  if (result != FF_SUCCESS) throw HostError("SET_PARAMETER " + p.name + " answered FF_FAIL");
}

void AssignText(HostInstance& instance, const ParameterInfo& p, std::string text, const std::string& source) {
  // Takes off one pair of quotes, so "" gives an empty text; the size test keeps a single quote
  // mark from counting as both ends.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  const ParameterValue value = TextValue(p, LineBreaks(p, text));
  if (!value.warning.empty()) std::cerr << "fxhost: warning: " << source << value.warning << std::endl;
  SendValue(instance, p, value);
}

void ApplyAssignment(const PluginHost& host, HostInstance& instance, const std::string& assignment) {
  // Splits at the first equals sign, so the value may hold more: Title=a=b sets Title to a=b.
  const std::size_t equals = assignment.find('=');
  if (equals == std::string::npos) throw HostError("--set \"" + assignment + "\" is not NAME=VALUE");
  try {
    const ParameterInfo& p = FindParameter(host.Parameters(), assignment.substr(0, equals));
    AssignText(instance, p, assignment.substr(equals + 1), "--set ");
  } catch (const HostError& e) {
    // Also catches a refusal from the plug-in, so the message names the assignment whichever step
    // failed.
    throw HostError("--set " + assignment + ": " + e.what());
  }
}

ParameterRequests ReadParameterRequests(const Options& options) {
  return {options.Value("look"), options.Values("set")};
}

void ApplyRequests(const PluginHost& host, HostInstance& instance, const ParameterRequests& requests) {
  if (requests.look) ApplyLook(*requests.look, host, instance);
  for (const std::string& assignment : requests.sets) ApplyAssignment(host, instance, assignment);
}

}  // namespace fxhost
