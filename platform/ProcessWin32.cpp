#include "platform/Process.h"

#include <io.h>
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// One word of a cmd.exe command line: quoted, inner quotes escaped.
std::string Quoted(const std::string& word) {
  std::string quoted = "\"";
  for (const char c : word) quoted.append(c == '"' ? "\\\"" : std::string(1, c));
  return quoted.append("\"");
}

}  // namespace

ChildPipe StartPiped(const std::vector<std::string>& command, PipeEnd end, bool mergeErrors, std::string* error) {
  // _popen starts cmd.exe, which succeeds for a program that does not exist and only
  // says so on its own standard error: look the program up first, as the shell would.
  if (SearchPathA(nullptr, command.at(0).c_str(), ".exe", 0, nullptr, nullptr) == 0) {
    *error = "not found";
    return {};
  }
  // cmd.exe drops the outermost quotes of a line that starts with one, hence the pair
  // around the whole line.
  std::string line = "\"";
  for (const std::string& word : command) line.append(line.size() > 1 ? " " : "").append(Quoted(word));
  if (end == PipeEnd::ChildOutput && mergeErrors) line.append(" 2>&1");
  line.append("\"");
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

std::string ProgramFile(const std::string& name) { return name + ".exe"; }

}  // namespace platform
