#pragma once
// Runs a command line through sh for the tests that drive fxhost as its users do.

#include <cstdio>
#include <functional>
#include <string>

#include "platform/Process.h"

namespace fxtest {

struct Outcome {
  int status;
  std::string output;
};

// `command` through sh, with standard error in the output unless `errors` is
// false; `meanwhile` runs once the command started, before its output is read.
inline Outcome ShellWhile(const std::string& command, const std::function<void()>& meanwhile, bool errors = true) {
  std::string error;
  platform::ChildPipe pipe = platform::StartPiped({"sh", "-c", command}, platform::PipeEnd::ChildOutput, errors, &error);
  if (!pipe.stream) return {-1, error};
  meanwhile();
  std::string output;
  char chunk[65536];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe.stream)) > 0;) output.append(chunk, got);
  return {platform::FinishPiped(pipe), output};
}

inline Outcome Shell(const std::string& command, bool errors = true) {
  return ShellWhile(command, [] {}, errors);
}

}  // namespace fxtest
