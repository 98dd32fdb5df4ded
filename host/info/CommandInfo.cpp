// fxhost info: what a host learns about a plug-in before it makes an instance.

#include <cstdio>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "host/Commands.h"
#include "host/core/base/Json.h"
#include "host/core/plugin/ParameterLookup.h"
#include "host/core/plugin/ParameterRules.h"
#include "host/core/media/ImageIO.h"
#include "host/core/plugin/PluginHost.h"
#include "host/core/plugin/ThumbnailQuery.h"

namespace fxhost {
namespace {

// Gathers what a plug-in reports about itself into one Description and prints it as JSON or as an
// aligned text table. CommandInfo fills the record, then hands it by const reference to one of the
// two printers, so both views draw on the same facts. The parameter table is borrowed from the
// PluginHost, which must therefore outlive the printing. The text view sets left alignment once on
// the stream, and the row and rule printers called after it rely on that.
struct Description {
  PluginInfo info;
  ExtendedInfo extended;
  PluginCaps caps;
  bool logCallback = false;
  std::string thumbnail = "none";  // its size, "160x90"
  // Null until CommandInfo points it at the host's table; both printers dereference it without a
  // check.
  const std::vector<ParameterInfo>* parameters = nullptr;
  std::vector<ParameterRule> rules;
};

// Everything but Silent prints as "shows", so a new kind needs its own branch here.
const char* KindName(ParameterRule::Kind kind) { return kind == ParameterRule::Kind::Silent ? "silent" : "shows"; }

// Six digits keep the table readable.
std::string Number(float value) {
  char text[32];
  // The rounding hides the float's binary tail: 0.1f widened to double is 0.100000001..., and
  // prints as 0.1.
  std::snprintf(text, sizeof text, "%.6g", static_cast<double>(value));
  return text;
}

void PrintJson(const Description& d, std::ostream& out) {
  out << "{\n"
      << "  \"id\": " << JsonString(d.info.id) << ",\n"
      << "  \"name\": " << JsonString(d.info.name) << ",\n"
      << "  \"api_version\": \"" << d.info.apiMajor << "." << d.info.apiMinor << "\",\n"
      << "  \"type\": {\"name\": " << JsonString(PluginTypeName(d.info.type)) << ", \"code\": " << d.info.type << "},\n"
      << "  \"plugin_version\": \"" << d.extended.versionMajor << "." << d.extended.versionMinor << "\",\n"
      << "  \"description\": " << JsonString(d.extended.description) << ",\n"
      << "  \"about\": " << JsonString(d.extended.about) << ",\n"
      << "  \"log_callback\": " << (d.logCallback ? "true" : "false") << ",\n"
      << "  \"caps\": {\"min_inputs\": " << d.caps.minInputs << ", \"max_inputs\": " << d.caps.maxInputs
      << ", \"set_time\": " << (d.caps.setTime ? "true" : "false")
      << ", \"top_left_textures\": " << (d.caps.topLeftTextures ? "true" : "false") << "},\n"
      << "  \"thumbnail\": " << JsonString(d.thumbnail) << ",\n"
      << "  \"parameters\": [";
  // Written before each entry rather than after it, so no comma trails the last one: the first
  // entry gets a bare newline, the later ones a comma and a newline.
  const char* separator = "\n";
  for (const ParameterInfo& p : *d.parameters) {
    out << separator << "    {\"index\": " << p.index << ", \"name\": " << JsonString(p.name)
        << ", \"display_name\": " << JsonString(p.displayName) << ", \"type\": {\"name\": "
        << JsonString(ParameterTypeName(p.type)) << ", \"code\": " << p.type << "}, \"default\": "
        << JsonNumber(p.defaultValue) << ", \"min\": " << JsonNumber(p.min) << ", \"max\": " << JsonNumber(p.max)
        << ", \"group\": " << JsonString(p.group) << ", \"visible\": " << (p.visible ? "true" : "false");
    // This key, like "extensions" and "options" below, is present only for the types it applies
    // to, so a reader of the JSON must treat it as optional.
    if (CarriesText(p.type)) out << ", \"default_text\": " << JsonString(p.defaultText);
    if (p.type == FF_TYPE_FILE) {
      out << ", \"extensions\": [";
      for (std::size_t e = 0; e < p.extensions.size(); ++e) out << (e ? ", " : "") << JsonString(p.extensions[e]);
      out << "]";
    }
    if (p.type == FF_TYPE_OPTION) {
      out << ", \"options\": [";
      for (std::size_t e = 0; e < p.elements.size(); ++e)
        out << (e ? ", " : "") << "{\"label\": " << JsonString(p.elements[e].name)
            << ", \"value\": " << JsonNumber(p.elements[e].value) << "}";
      out << "]";
    }
    out << "}";
    separator = ",\n";
  }
  // With no parameters the bracket closes on the line that opened it, giving []; otherwise it goes
  // on a line of its own.
  out << (d.parameters->empty() ? "],\n" : "\n  ],\n") << "  \"groups\": [";
  const std::vector<std::string> groups = ParameterGroups(*d.parameters);
  for (std::size_t g = 0; g < groups.size(); ++g) out << (g ? ", " : "") << JsonString(groups[g]);
  out << "],\n  \"rules\": [";
  // Reset, because after the parameter loop it may hold a comma, which would put one in front of
  // the first rule.
  separator = "\n";
  for (const ParameterRule& rule : d.rules) {
    out << separator << "    {\"kind\": \"" << KindName(rule.kind) << "\", \"parameter\": " << JsonString(rule.parameter)
        << ", \"other\": " << JsonString(rule.other) << ", \"lo\": " << JsonNumber(rule.lo)
        << ", \"hi\": " << JsonNumber(rule.hi) << ", \"seconds\": " << JsonNumber(rule.seconds)
        << ", \"text\": " << JsonString(rule.text);
    if (rule.kind == ParameterRule::Kind::Silent)
      out << ", \"reason\": " << JsonString(DescribeSilentRule(rule, *d.parameters));
    out << "}";
    separator = ",\n";
  }
  out << (d.rules.empty() ? "]\n" : "\n  ]\n") << "}\n";
}

// A field width lasts for one output only, so each column sets its own again; the widths must
// match those of the heading row in PrintTable.
void PrintParameter(const ParameterInfo& p, std::ostream& out) {
  // Name and code are joined first because setw would pad only the name, and the code would then
  // shift the columns after it.
  std::ostringstream type;
  type << ParameterTypeName(p.type) << " (" << p.type << ")";
  out << std::setw(4) << p.index << std::setw(18) << p.name << std::setw(22) << p.displayName << std::setw(16)
      << type.str();
  // A text or file parameter's default is its text, shown below; it has no range.
  if (CarriesText(p.type)) out << std::setw(11) << "-" << std::setw(11) << "-" << std::setw(11) << "-";
  else out << std::setw(11) << Number(p.defaultValue) << std::setw(11) << Number(p.min) << std::setw(11) << Number(p.max);
  out << std::setw(14) << p.group << (p.visible ? "yes" : "no") << "\n";
  // Needs no type check: a parameter without elements adds no lines.
  for (const OptionElement& e : p.elements) out << "      " << Number(e.value) << " = " << e.name << "\n";
  if (CarriesText(p.type)) out << "      default text " << JsonString(p.defaultText) << "\n";
  if (p.type == FF_TYPE_FILE) {
    out << "      extensions  ";
    for (const std::string& extension : p.extensions) out << " ." << extension;
    out << "\n";
  }
}

// Each silent rule with its reason, by the parameter it silences.
void PrintRules(const Description& d, std::ostream& out) {
  // Counted ahead of printing, so that the heading can give the number and is left out when there
  // are no silent rules.
  std::size_t silent = 0;
  for (const ParameterRule& rule : d.rules) silent += rule.kind == ParameterRule::Kind::Silent;
  if (silent == 0) return;
  out << "\nwhen a parameter does nothing (" << silent << " rules)\n";
  for (const ParameterRule& rule : d.rules) {
    if (rule.kind != ParameterRule::Kind::Silent) continue;
    // Null when the rule names a parameter that is not in the table; the name as the rule gives it
    // is printed then.
    const ParameterInfo* p = ParameterNamed(*d.parameters, rule.parameter);
    out << std::setw(18) << (p ? ShownName(*p) : rule.parameter) << DescribeSilentRule(rule, *d.parameters) << "\n";
  }
}

void PrintTable(const Description& d, std::ostream& out) {
  out << "id            " << d.info.id << "\n"
      << "name          " << d.info.name << "\n"
      << "api version   " << d.info.apiMajor << "." << d.info.apiMinor << "\n"
      << "type          " << PluginTypeName(d.info.type) << " (" << d.info.type << ")\n"
      << "version       " << d.extended.versionMajor << "." << d.extended.versionMinor << "\n"
      << "description   " << d.extended.description << "\n"
      << "about         " << d.extended.about << "\n"
      << "log callback  " << (d.logCallback ? "yes" : "no") << "\n"
      << "inputs        " << d.caps.minInputs << " to " << d.caps.maxInputs << "\n"
      << "set time      " << (d.caps.setTime ? "yes" : "no") << "\n"
      << "top-left tex  " << (d.caps.topLeftTextures ? "yes" : "no") << "\n"
      << "thumbnail     " << d.thumbnail << "\n\n"
      << "parameters (" << d.parameters->size();
  const std::vector<std::string> groups = ParameterGroups(*d.parameters);
  // A plug-in that names no groups gets the plain table.
  const bool headings = groups.size() > 1 || (groups.size() == 1 && !groups[0].empty());
  // A single unnamed group gets no headings, a single group "Colour" gives " in 1 group", and an
  // unnamed group beside "Colour" gives " in 2 groups".
  if (headings) out << " in " << groups.size() << (groups.size() == 1 ? " group" : " groups");
  out << ")\n";
  // std::left stays set on the stream, unlike the widths, and also aligns the rows and rules
  // printed below.
  out << std::left << std::setw(4) << "#" << std::setw(18) << "name" << std::setw(22) << "display name"
      << std::setw(16) << "type" << std::setw(11) << "default" << std::setw(11) << "min" << std::setw(11)
      << "max" << std::setw(14) << "group"
      << "visible\n";
  // The whole table is walked once per group, which brings together parameters of a group that are
  // scattered in the plug-in's order; each row keeps its own index. Without headings the same loop
  // prints the plain table.
  for (const std::string& group : groups) {
    if (headings) out << "-- " << (group.empty() ? "(no group)" : group) << "\n";
    for (const ParameterInfo& p : *d.parameters)
      if (p.group == group) PrintParameter(p, out);
  }
  PrintRules(d, out);
}

}  // namespace

int CommandInfo(const Options& options) {
  options.RequireKnown({"json", "thumbnail"});
  PluginLibrary library(options.Positional()[1]);
  // Declared after the library it is built on, so it is destroyed first, while the library still
  // exists.
  PluginHost host(library);
  Description d;
  // Read before Initialise; the extended info, caps and parameters are asked for after it.
  d.info = host.Info();
  host.Initialise();
  d.extended = host.Extended();
  d.caps = host.Caps();
  d.logCallback = library.HasLogCallback();
  d.parameters = &host.Parameters();
  // Given the error stream, so that what it reports does not mix with the JSON on standard output.
  d.rules = ReadParameterRules(host, std::cerr);
  // Without a thumbnail the field keeps "none", and --thumbnail writes no file.
  if (const std::optional<Image> thumbnail = ReadThumbnail(library)) {
    d.thumbnail = std::to_string(thumbnail->width) + "x" + std::to_string(thumbnail->height);
    if (options.Value("thumbnail")) WritePng(*options.Value("thumbnail"), *thumbnail);
  }
  if (options.Flag("json")) PrintJson(d, std::cout);
  else PrintTable(d, std::cout);
  return 0;
}

}  // namespace fxhost
