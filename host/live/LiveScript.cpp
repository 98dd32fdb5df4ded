/*
 * Turns a script file into a list of actions in the file's order, and later applies its set lines
 * to a running instance. ReadScript checks the form of each line up front, so a malformed one
 * stops the reading with its file and line. Whether a set line's name exists is settled only in
 * ApplyScriptSet, against the parameters of the host it is given. Both go through SetSplits, which
 * offers the possible readings of an unquoted name.
 */
#include "host/live/LiveScript.h"

#include <fstream>
#include <sstream>

#include "host/core/base/HostError.h"
#include "host/core/plugin/ParameterAssignment.h"
#include "host/core/plugin/ParameterLookup.h"

namespace fxhost {
namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  // A blank text has no last character to cut at either. The "\r" in the set drops what a file
  // with Windows line ends leaves on each line.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

struct NameAndValue {
  std::string name, value;
};

// The ways a set line's words part into a name and a value, the longest name first: a
// name in double quotes is the one way; else each run of first words (joined by one
// blank) that leaves a word for the value.
std::vector<NameAndValue> SetSplits(const std::string& words) {
  if (!words.empty() && words.front() == '"') {
    const std::size_t close = words.find('"', 1);
    if (close == std::string::npos) throw HostError("set: the name's closing quote is missing");
    const std::string value = Trimmed(words.substr(close + 1));
    if (value.empty()) throw HostError("set takes a parameter name and a value");
    return {{words.substr(1, close - 1), value}};
  }
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < words.size(); ++at)
    if (words[at] != ' ' && words[at] != '\t' && (at == 0 || words[at - 1] == ' ' || words[at - 1] == '\t'))
      starts.push_back(at);
  if (starts.size() < 2) throw HostError("set takes a parameter name and a value");
  std::vector<NameAndValue> splits;
  std::string name;
  // The last word is never part of the name. "Volume 3D 1" gives "Volume" with "3D 1", then
  // "Volume 3D" with "1", which goes in front; the value keeps its own spacing.
  for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
    const std::size_t end = words.find_first_of(" \t", starts[k]);
    if (k) name += ' ';
    name += words.substr(starts[k], end - starts[k]);
    splits.insert(splits.begin(), {name, words.substr(starts[k + 1])});
  }
  return splits;
}

ScriptAction ReadAction(const std::string& line) {
  std::istringstream words(line);
  ScriptAction action;
  std::string verb;
  // A number too large for an int fails the read as well.
  if (!(words >> action.frame) || action.frame < 0) throw HostError("a line starts with its frame number (0 or more)");
  if (!(words >> verb)) throw HostError("no action after the frame number");
  std::string rest;
  std::getline(words, rest);
  rest = Trimmed(rest);
  if (verb == "set") {
    // Called only for its errors; the split is made again when the line is applied.
    SetSplits(rest);
    action.kind = ScriptAction::Kind::Set;
    action.argument = rest;
  } else if (verb == "shot" || verb == "save-look") {
    // The name is all the rest of the line, so it may contain blanks.
    if (rest.empty()) throw HostError(verb + " takes a file name");
    action.kind = verb == "shot" ? ScriptAction::Kind::Shot : ScriptAction::Kind::SaveLook;
    action.argument = rest;
  } else if (verb == "reload" || verb == "wait-reload" || verb == "quit") {
    if (!rest.empty()) throw HostError(verb + " takes nothing more");
    action.kind = verb == "reload"        ? ScriptAction::Kind::Reload
                  : verb == "wait-reload" ? ScriptAction::Kind::WaitReload
                                          : ScriptAction::Kind::Quit;
  } else {
    throw HostError("unknown action \"" + verb + "\" (set, reload, wait-reload, shot, save-look, quit)");
  }
  return action;
}

}  // namespace

std::vector<ScriptAction> ReadScript(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw HostError("cannot read the script " + path);
  std::vector<ScriptAction> actions;
  std::string line;
  // Skipped lines count too, so the number matches the one an editor shows. A "#" opens a comment
  // only at the start of a line.
  for (int number = 1; std::getline(file, line); ++number) {
    line = Trimmed(line);
    if (line.empty() || line[0] == '#') continue;
    const std::string where = path + ":" + std::to_string(number);
    try {
      actions.push_back(ReadAction(line));
      actions.back().where = where;
    } catch (const HostError& e) {
      throw HostError(where + ": " + e.what());
    }
  }
  return actions;
}

void ApplyScriptSet(const ScriptAction& set, const PluginHost& host, HostInstance& instance) {
  try {
    const std::vector<NameAndValue> splits = SetSplits(set.argument);
    // The first match wins, so with both "Volume" and "Volume 3D" in the table the longer name
    // gets the value.
    for (const NameAndValue& split : splits)
      if (const ParameterInfo* p = MatchParameter(host.Parameters(), split.name))
        return AssignText(instance, *p, split.value, set.where + ": ");
    // SetSplits throws rather than return nothing, so there is a front: the longest candidate.
    FindParameter(host.Parameters(), splits.front().name);  // throws, naming the close ones
  } catch (const HostError& e) {
    throw HostError(set.where + ": " + e.what());
  }
}

}  // namespace fxhost
