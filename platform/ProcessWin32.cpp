#include "platform/Process.h"

#include <io.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// One word of a cmd.exe command line: quoted, inner quotes escaped.
std::string Quoted(const std::string& word) {
  std::string quoted = "\"";
  for (const char c : word) quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace

ChildPipe StartPiped(const std::vector<std::string>& command, PipeEnd end, bool mergeErrors, std::string* error) {
  std::string line;
  for (const std::string& word : command) line += (line.empty() ? "" : " ") + Quoted(word);
  if (end == PipeEnd::ChildOutput && mergeErrors) line += " 2>&1";
  // cmd.exe drops the outermost quotes of a line that starts with one.
  line = "\"" + line + "\"";
  std::FILE* stream = _popen(line.c_str(), end == PipeEnd::ChildOutput ? "rb" : "wb");
  if (!stream) *error = std::strerror(errno);
  return {stream, 0};
}

int FinishPiped(ChildPipe& pipe) {
  if (!pipe.stream) return -1;
  const int status = _pclose(pipe.stream);
  pipe.stream = nullptr;
  return status;
}

bool IsTerminal(std::FILE* stream) { return _isatty(_fileno(stream)) != 0; }

}  // namespace platform
