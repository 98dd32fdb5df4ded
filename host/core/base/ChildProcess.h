#pragma once
// A helper program (ffmpeg, ffprobe) joined to fxhost by a pipe, owned: the destructor
// closes the pipe and waits for the program.

#include <string>
#include <vector>

#include "platform/Process.h"

namespace fxhost {

class ChildProcess {
 public:
  // Starts `command` (its first word looked up on the PATH). Throws HostError when the
  // program is not installed or cannot start.
  ChildProcess(const std::vector<std::string>& command, platform::PipeEnd end, bool mergeErrors = false);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Fills `bytes` bytes from the program's output; false when it ends first (a part
  // may have been read).
  bool Read(void* data, std::size_t bytes);
  std::string ReadAll();
  // To the program's input; throws HostError when it no longer reads.
  void Write(const void* data, std::size_t bytes);
  // Closes the pipe, waits and answers the program's exit code.
  int Finish();

 private:
  std::string name_;
  platform::ChildPipe pipe_;
};

}  // namespace fxhost
