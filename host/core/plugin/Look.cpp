/*
 * Reads, checks, applies and writes looks. On the way in, ParseLook settles the file's shape,
 * ReadLook matches the plug-in and turns each entry into a setting or a warning, and ApplyLook
 * sends the settings once the whole look has passed. On the way out, LookText asks the instance
 * for its values and SaveLook writes them. KeptInLooks decides for both directions which
 * parameters take part.
 */
#include "host/core/plugin/Look.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "host/core/base/HostError.h"
#include "host/core/base/Json.h"
#include "host/core/plugin/ParameterAssignment.h"

namespace fxhost {
namespace {

using Json = nlohmann::ordered_json;

std::string VersionOf(const PluginHost& host) {
  const ExtendedInfo extended = host.Extended();
  return std::to_string(extended.versionMajor) + "." + std::to_string(extended.versionMinor);
}

// A kind whose value belongs in a look: not a momentary event, not a raw buffer.
bool KeptInLooks(const ParameterInfo& p) {
  return p.visible && p.type != FF_TYPE_EVENT && p.type != FF_TYPE_BUFFER;
}

Json ParseLook(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw HostError("cannot read the look " + path);
  std::stringstream text;
  text << file.rdbuf();
  // With exceptions off, bad JSON comes back as a discarded value, so it can be reported as a
  // HostError that names the file.
  const Json look = Json::parse(text.str(), nullptr, false);
  if (look.is_discarded()) throw HostError(path + " is not a look: it is not JSON text");
  // ReadLook indexes these keys on a const object, where nlohmann's operator[] requires that the
  // key exists. Each check therefore has to come before the lookup that relies on it.
  if (!look.is_object() || !look.contains("plugin") || !look["plugin"].is_object() ||
      !look["plugin"].contains("id") || !look["plugin"]["id"].is_string())
    throw HostError(path + " is not a look: it names no plug-in (\"plugin\": {\"id\": ...})");
  if (!look.contains("parameters") || !look["parameters"].is_object())
    throw HostError(path + " is not a look: it has no \"parameters\" object");
  return look;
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

Json ValueOf(const ParameterInfo& p, const HostInstance& instance) {
  if (CarriesText(p.type)) return instance.GetParamText(p.index).value_or("");
  const float value = instance.GetParam(p.index);
  // An option is written as its label only when its value equals an element's exactly; any other
  // value falls through and is written as a number.
  for (const OptionElement& e : p.elements)
    if (e.value == value) return e.name;
  // The shortest text that reads back as the same float: 0.15, not 0.150000006.
  return std::stod(JsonFloat(value));
}

}  // namespace

CheckedLook ReadLook(const std::string& path, const PluginHost& host) {
  const Json look = ParseLook(path);
  const PluginInfo info = host.Info();
  const std::string id = look["plugin"]["id"].get<std::string>();
  const std::string name = Field(look["plugin"], "name");
  if (id != info.id)
    throw HostError(path + " is a look for " + (name.empty() ? "another plug-in" : name) + " (id " + id +
                    "), not for " + info.name + " (id " + info.id + ")");
  CheckedLook checked;
  const std::string version = Field(look["plugin"], "version");
  // Compared as text, so "1.00" and "1.0" count as different versions. A difference only warns;
  // the id above is what refuses a look.
  if (version != VersionOf(host))
    checked.warnings.push_back(path + ": " + (version.empty() ? "saved without a version" : "saved from version " + version) +
                               " of " + info.name + ", which is at " + VersionOf(host) + " here; its values are used as they are");
  // Holds indexes rather than keys, so the shown and the registered name of one parameter, such as
  // "Volume 3D" and "Volume_3D", are caught as the same one given twice.
  std::set<FFUInt32> named;
  for (const auto& [key, value] : look["parameters"].items()) {
    const ParameterInfo* p = nullptr;
    try {
      p = &FindParameter(host.Parameters(), key);
    } catch (const HostError& e) {
      // An ambiguous name lands here as well as an unknown one, since FindParameter throws
      // HostError for both.
      checked.warnings.push_back(path + ": " + e.what() + "; it is passed over");
      continue;
    }
    if (!KeptInLooks(*p)) {
      checked.warnings.push_back(path + ": " + ShownName(*p) + " is not kept in looks; it is passed over");
      continue;
    }
    if (!named.insert(p->index).second) throw HostError(path + " gives " + ShownName(*p) + " twice");
    try {
      // The setting points into the host's parameter table, so a CheckedLook must not be used
      // after that table is gone.
      LookSetting setting{p, ValueFrom(*p, value)};
      if (!setting.value.warning.empty()) checked.warnings.push_back(path + ": " + setting.value.warning);
      checked.settings.push_back(std::move(setting));
    } catch (const HostError& e) {
      // Unlike an unknown name, an unusable value ends the reading. ApplyLook has sent nothing by
      // then.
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

std::string LookText(const PluginHost& host, const HostInstance& instance) {
  const PluginInfo info = host.Info();
  Json look;
  look["plugin"] = {{"id", info.id}, {"name", info.name}, {"version", VersionOf(host)}};
  // Made an object explicitly, because a plug-in with no kept parameters would otherwise write
  // null, which ParseLook refuses.
  Json parameters = Json::object();
  for (const ParameterInfo& p : host.Parameters())
    if (KeptInLooks(p)) parameters[ShownName(p)] = ValueOf(p, instance);
  look["parameters"] = std::move(parameters);
  return look.dump(2) + "\n";
}

void SaveLook(const std::string& path, const PluginHost& host, const HostInstance& instance) {
  // Built before the file is opened, since opening truncates it: if collecting the values throws,
  // an existing look is still intact.
  const std::string text = LookText(host, instance);
  std::ofstream file(path, std::ios::binary);
  file << text;
  // A failed open leaves the stream in a failed state too, so this one test covers opening,
  // writing and flushing.
  if (!file.flush()) throw HostError("cannot write the look " + path);
}

}  // namespace fxhost
