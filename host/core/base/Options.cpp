/*
 * Sorts the command line into positional words, valued options and bare flags, then answers typed
 * questions about them. The constructor needs the flag names up front, because they decide whether
 * a name without an equals sign takes the next word as its value. Count and ParseSize both parse
 * through ParseNumber and add their own range checks. RequireKnown looks at what is still stored,
 * so an option removed by Take beforehand need not be listed.
 */
#include "host/core/base/Options.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "host/core/base/HostError.h"

namespace fxhost {

Options::Options(int argc, char** argv, const std::set<std::string>& flags) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A single dash does not start an option: "-" and "-x" are positional.
    if (arg.rfind("--", 0) != 0) {
      positional_.push_back(arg);
      continue;
    }
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    if (flags.count(name)) {
      if (equals != std::string::npos) throw HostError("--" + name + " takes no value");
      flags_.insert(name);
    } else if (equals != std::string::npos) {
      values_.emplace(name, arg.substr(equals + 1));
    } else {
      if (i + 1 >= argc) throw HostError("--" + name + " needs a value");
      // The next word is taken whatever it looks like, so a negative number or even "--x" can be a
      // value.
      values_.emplace(name, argv[++i]);
    }
  }
}

std::optional<std::string> Options::Value(const std::string& name) const {
  const auto [first, last] = values_.equal_range(name);
  if (first == last) return std::nullopt;
  // A multimap keeps equal keys in insertion order, so the element just before last is the newest.
  return std::prev(last)->second;
}

std::vector<std::string> Options::Values(const std::string& name) const {
  std::vector<std::string> all;
  const auto [first, last] = values_.equal_range(name);
  for (auto it = first; it != last; ++it) all.push_back(it->second);
  return all;
}

std::optional<std::string> Options::Take(const std::string& name) {
  std::optional<std::string> value = Value(name);
  values_.erase(name);
  return value;
}

int Options::Count(const std::string& name, int fallback, int least) const {
  const std::optional<std::string> text = Value(name);
  if (!text) return fallback;
  const double count = ParseNumber(*text);
  // The range is tested while the value is still a double, so the cast below cannot overflow; 2.5
  // fails the floor test.
  if (count < least || count > 100000 || count != std::floor(count))
    throw HostError("--" + name + " must be a whole number from " + std::to_string(least) + " to 100000");
  return static_cast<int>(count);
}

void Options::RequireKnown(const std::set<std::string>& known) const {
  for (const auto& [name, value] : values_)
    if (!known.count(name)) throw HostError("unknown option --" + name);
  for (const std::string& name : flags_)
    if (!known.count(name)) throw HostError("unknown option --" + name);
}

Size ParseSize(const std::string& text) {
  // Splits at the first x: "640x360" gives 640 and 360, while "640x" leaves an empty height that
  // ParseNumber rejects.
  const std::size_t x = text.find('x');
  if (x == std::string::npos) throw HostError("size \"" + text + "\" is not WxH");
  const double width = ParseNumber(text.substr(0, x));
  const double height = ParseNumber(text.substr(x + 1));
  if (width < 1 || height < 1 || width > 16384 || height > 16384 || width != std::floor(width) ||
      height != std::floor(height))
    throw HostError("size \"" + text + "\" is not WxH with whole sizes from 1 to 16384");
  return {static_cast<int>(width), static_cast<int>(height)};
}

double ParseNumber(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it cannot use, so the end must be reached: "12px" stops
  // after the 2 and throws.
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value))
    throw HostError("\"" + text + "\" is not a number");
  return value;
}

std::string ExtensionOf(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

}  // namespace fxhost
