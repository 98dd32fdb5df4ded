/*
 * Turns a script into a list of actions in file order, without sorting them by frame. ReadScript
 * picks out the lines that matter, ReadAction parses one, and its errors gain the path and line
 * number on the way out.
 */
#include "host/live/LiveScript.h"

#include <fstream>
#include <sstream>

#include "host/core/base/HostError.h"

namespace fxhost {
namespace {

// Strips "\r" as well, so a script with Windows line ends reads the same.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

ScriptAction ReadAction(const std::string& line) {
  std::istringstream words(line);
  ScriptAction action;
  std::string verb;
  // A number too large for an int fails the extraction and ends in this same error.
  if (!(words >> action.frame) || action.frame < 0) throw HostError("a line starts with its frame number (0 or more)");
  if (!(words >> verb)) throw HostError("no action after the frame number");
  std::string rest;
  std::getline(words, rest);
  rest = Trimmed(rest);
  if (verb == "set") {
    const auto space = rest.find_first_of(" \t");
    if (space == std::string::npos) throw HostError("set takes a parameter name and a value");
    action.kind = ScriptAction::Kind::Set;
    // The name ends at the first blank and the rest is the value, so "set Mode Soft Light" gives
    // "Mode=Soft Light". The value can't be empty, because `rest` was trimmed and a blank inside
    // it has text after it.
    action.argument = rest.substr(0, space) + "=" + Trimmed(rest.substr(space));
  } else if (verb == "shot" || verb == "save-look") {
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
  // Blank and comment lines are counted too, so the number in an error matches what an editor
  // shows.
  for (int number = 1; std::getline(file, line); ++number) {
    line = Trimmed(line);
    if (line.empty() || line[0] == '#') continue;
    try {
      actions.push_back(ReadAction(line));
    } catch (const HostError& e) {
      throw HostError(path + ":" + std::to_string(number) + ": " + e.what());
    }
  }
  return actions;
}

}  // namespace fxhost
