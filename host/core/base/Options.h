#pragma once
// The fxhost command line: positional words, --name value (or --name=value) options
// that may repeat, and bare --flags.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fxhost {

struct Size {
  int width = 0, height = 0;
};

class Options {
 public:
  // `flags` are the option names that take no value. Throws HostError on a bad line.
  Options(int argc, char** argv, const std::set<std::string>& flags);

  const std::vector<std::string>& Positional() const { return positional_; }
  bool Flag(const std::string& name) const { return flags_.count(name) != 0; }
  std::optional<std::string> Value(const std::string& name) const;  // the last one given
  std::vector<std::string> Values(const std::string& name) const;   // all, in order
  // The last value of an option every command takes, removed from the options.
  std::optional<std::string> Take(const std::string& name);
  // The option as a whole number from `least` to 100000, `fallback` when it is absent.
  int Count(const std::string& name, int fallback, int least) const;
  // Every option name used must be one of `known` (flags included).
  void RequireKnown(const std::set<std::string>& known) const;

 private:
  std::vector<std::string> positional_;
  std::multimap<std::string, std::string> values_;
  std::set<std::string> flags_;
};

Size ParseSize(const std::string& text);    // "640x360"; throws HostError
double ParseNumber(const std::string& text);  // the whole text must be a finite number
std::string ExtensionOf(const std::string& path);  // ".mp4", in lower case; empty when it has none

}  // namespace fxhost
