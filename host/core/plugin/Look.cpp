#include "host/core/plugin/Look.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <utility>

#include "host/core/base/HostError.h"
#include "host/core/base/Json.h"
#include "host/core/plugin/ParameterAssignment.h"

namespace fxhost {
namespace {

// Read into sorted objects, whose look-ups stay fast however many names a file holds
// (an ordered one searches its names one by one for each new name); written in the
// plug-in's order.
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

std::string VersionOf(const PluginHost& host) {
  const ExtendedInfo extended = host.Extended();
  return std::to_string(extended.versionMajor) + "." + std::to_string(extended.versionMinor);
}

// A kind whose value belongs in a look: not a momentary event, not a raw buffer.
bool KeptInLooks(const ParameterInfo& p) {
  return p.visible && p.type != FF_TYPE_EVENT && p.type != FF_TYPE_BUFFER;
}

// A look is some 1 KB; a file a thousand times that is no look, and is refused before
// it is parsed.
constexpr std::size_t kLargestLook = 1 << 20;

// Where the parser stopped, as a line and a column counted from 1, and its own words:
// "at line 3, column 5: syntax error while parsing object ...". The place is counted
// here from the byte it stopped at: the parser's own column is 0 when it looked past
// the end of a line for the end of a number.
std::string ParseFailure(const Json::parse_error& e, std::string_view text) {
  const std::string what = e.what();
  const std::size_t words = what.find(": ", what.find(" at line "));
  const std::string_view before = text.substr(0, std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size()));
  const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
  return "at line " + std::to_string(1 + std::count(before.begin(), before.end(), '\n')) + ", column " +
         std::to_string(before.size() - lineStart + 1) + (words == std::string::npos ? ": " + what : what.substr(words));
}

// The look's JSON, and its parameters' names in the order the file gives them, each
// as often as given: the parsed object keeps a name once, its last value.
struct ParsedLook {
  Json json;
  std::vector<std::string> names;
};

ParsedLook ParseLook(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw HostError("cannot read the look " + path);
  std::stringstream text;
  text << file.rdbuf();
  if (text.view().size() > kLargestLook)
    throw HostError(path + " is not a look: it holds " + std::to_string(text.view().size()) +
                    " bytes, and a look holds some 1 KB (more than " + std::to_string(kLargestLook) +
                    " bytes are refused)");
  ParsedLook parsed;
  std::string topKey;
  bool hadParameters = false;
  // Keys directly in the top object are at depth 1, the parameters' names at depth 2.
  // A second "parameters" object would replace the first, whose names are noted.
  const Json::parser_callback_t noteNames = [&](int depth, Json::parse_event_t event, Json& value) {
    if (event == Json::parse_event_t::key && depth == 1) {
      topKey = value.get<std::string>();
      if (topKey == "parameters" && std::exchange(hadParameters, true))
        throw HostError(path + " is not a look: it has two \"parameters\" objects");
    }
    if (event == Json::parse_event_t::key && depth == 2 && topKey == "parameters")
      parsed.names.push_back(value.get<std::string>());
    return true;
  };
  try {
    parsed.json = Json::parse(text.view(), noteNames);
  } catch (const Json::parse_error& e) {
    throw HostError(path + " is not a look: it is not JSON text " + ParseFailure(e, text.view()));
  }
  const Json& look = parsed.json;
  if (!look.is_object() || !look.contains("plugin") || !look["plugin"].is_object() ||
      !look["plugin"].contains("id") || !look["plugin"]["id"].is_string())
    throw HostError(path + " is not a look: it names no plug-in (\"plugin\": {\"id\": ...})");
  if (!look.contains("parameters") || !look["parameters"].is_object())
    throw HostError(path + " is not a look: it has no \"parameters\" object");
  return parsed;
}

// A field of another kind counts as absent: a version written as the number 1.0 reads as empty and
// is reported as saved without a version.
std::string Field(const Json& object, const char* name) {
  return object.contains(name) && object[name].is_string() ? object[name].get<std::string>() : "";
}

ParameterValue ValueFrom(const ParameterInfo& p, const Json& value) {
  if (value.is_number()) return NumberValue(p, value.get<double>());
  if (value.is_string()) return TextValue(p, value.get<std::string>());
  if (value.is_boolean()) return NumberValue(p, value.get<bool>() ? 1.0 : 0.0);
  throw HostError(ShownName(p) + ": a value is a number or a text, not " + std::string(value.type_name()));
}

OrderedJson ValueOf(const ParameterInfo& p, const HostInstance& instance) {
  if (CarriesText(p.type)) return instance.GetParamText(p.index).value_or("");
  const float value = instance.GetParam(p.index);
  for (const OptionElement& e : p.elements)
    if (e.value == value) return e.name;
  // The shortest text that reads back as the same float: 0.15, not 0.150000006.
  return std::stod(JsonFloat(value));
}

// Whether `text` is UTF-8 as JSON requires (the writer's own check).
bool Utf8(const std::string& text) {
  try {
    (void)OrderedJson(text).dump();
    return true;
  } catch (const OrderedJson::type_error&) {
    return false;
  }
}

}  // namespace

CheckedLook ReadLook(const std::string& path, const PluginHost& host) {
  const ParsedLook parsed = ParseLook(path);
  const Json& look = parsed.json;
  const PluginInfo info = host.Info();
  const std::string id = look["plugin"]["id"].get<std::string>();
  const std::string name = Field(look["plugin"], "name");
  if (id != info.id)
    throw HostError(path + " is a look for " + (name.empty() ? "another plug-in" : name) + " (id " + id +
                    "), not for " + info.name + " (id " + info.id + ")");
  CheckedLook checked;
  const std::string version = Field(look["plugin"], "version");
  if (version != VersionOf(host))
    checked.warnings.push_back(path + ": " + (version.empty() ? "saved without a version" : "saved from version " + version) +
                               " of " + info.name + ", which is at " + VersionOf(host) + " here; its values are used as they are");
  std::set<FFUInt32> named;
  const Json& parameters = look["parameters"];
  for (const std::string& key : parsed.names) {
    const Json& value = parameters.at(key);
    const ParameterInfo* p = nullptr;
    try {
      p = &FindParameter(host.Parameters(), key);
    } catch (const HostError& e) {
      checked.warnings.push_back(path + ": " + e.what() + "; it is passed over");
      continue;
    }
    if (!KeptInLooks(*p)) {
      checked.warnings.push_back(path + ": " + ShownName(*p) + " is not kept in looks; it is passed over");
      continue;
    }
    if (!named.insert(p->index).second) throw HostError(path + " gives " + ShownName(*p) + " twice");
    try {
      LookSetting setting{p, ValueFrom(*p, value)};
      if (!setting.value.warning.empty()) checked.warnings.push_back(path + ": " + setting.value.warning);
      checked.settings.push_back(std::move(setting));
    } catch (const HostError& e) {
      throw HostError(path + ": " + e.what() + "; the look is not used");
    }
  }
  return checked;
}

std::vector<std::string> ApplyLook(const std::string& path, const PluginHost& host, HostInstance& instance) {
  const CheckedLook look = ReadLook(path, host);
  for (const std::string& warning : look.warnings) std::cerr << "fxhost: warning: " << warning << std::endl;
  // Values go out in the file's order. If the plug-in refuses one, SendValue throws and the values
  // before it stay set.
  for (const LookSetting& s : look.settings) SendValue(instance, *s.parameter, s.value);
  return look.warnings;
}

std::string LookText(const PluginHost& host, const HostInstance& instance, std::vector<std::string>& warnings) {
  const PluginInfo info = host.Info();
  OrderedJson look;
  look["plugin"] = {{"id", info.id}, {"name", info.name}, {"version", VersionOf(host)}};
  OrderedJson parameters = OrderedJson::object();
  for (const ParameterInfo& p : host.Parameters())
    if (KeptInLooks(p)) {
      OrderedJson value = ValueOf(p, instance);
      if (value.is_string() && !Utf8(value.get_ref<const std::string&>()))
        warnings.push_back(ShownName(p) + ": its text is not UTF-8, which a look cannot hold; it is saved with "
                           "U+FFFD for each byte that cannot be read");
      parameters[ShownName(p)] = std::move(value);
    }
  look["parameters"] = std::move(parameters);
  return look.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
}

std::vector<std::string> SaveLook(const std::string& path, const PluginHost& host, const HostInstance& instance) {
  std::vector<std::string> warnings;
  const std::string text = LookText(host, instance, warnings);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw HostError("cannot write the look " + path + ": " + std::strerror(errno));
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  const int writeError = errno;
  if (std::fclose(file) != 0 || !written) {
    const int error = written ? errno : writeError;
    std::remove(path.c_str());
    throw HostError("cannot write the look " + path + ": " + std::strerror(error));
  }
  return warnings;
}

}  // namespace fxhost
