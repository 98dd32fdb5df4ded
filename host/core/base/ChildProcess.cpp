/*
 * Runs a helper program over one stdio stream: construction starts it, and callers read or write
 * the stream before Finish closes it and gives the exit code.
 */
#include "host/core/base/ChildProcess.h"

#include "host/core/base/HostError.h"

namespace fxhost {

ChildProcess::ChildProcess(const std::vector<std::string>& command, platform::PipeEnd end, bool mergeErrors)
    : name_(command.at(0)) {
  std::string error;
  pipe_ = platform::StartPiped(command, end, mergeErrors, &error);
  if (!pipe_.stream && error == "not found")
    throw HostError(platform::ProgramFile(name_) + " not found on the PATH: " + name_ +
                    " is not installed (on Debian scripts/install-deps installs it; on Windows put " +
                    platform::ProgramFile(name_) + " in a folder on the PATH)");
  if (!pipe_.stream) throw HostError("cannot start " + name_ + ": " + error);
}

// The exit code is dropped here, so a caller that must notice failure calls Finish first, as
// ProbeClip does.
ChildProcess::~ChildProcess() { platform::FinishPiped(pipe_); }

bool ChildProcess::Read(void* data, std::size_t bytes) {
  return std::fread(data, 1, bytes, pipe_.stream) == bytes;
}

std::string ChildProcess::ReadAll() {
  std::string text;
  char chunk[4096];
  // Zero bytes end the loop, whether from end of output or a read error.
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe_.stream)) > 0;) text.append(chunk, got);
  return text;
}

void ChildProcess::Write(const void* data, std::size_t bytes) {
  // stdio buffers writes, so a program's exit may surface only in a later call.
  if (std::fwrite(data, 1, bytes, pipe_.stream) != bytes)
    throw HostError(name_ + " stopped reading its input; see its message above");
}

int ChildProcess::Finish() { return platform::FinishPiped(pipe_); }

}  // namespace fxhost
