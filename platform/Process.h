#pragma once
// Programs started with a pipe to their standard input or output, and whether a
// stream is a terminal: both differ between Windows and POSIX.

#include <cstdio>
#include <string>
#include <vector>

namespace platform {

enum class PipeEnd {
  ChildOutput,  // this process reads what the program writes to its standard output
  ChildInput,   // this process writes the program's standard input
};

struct ChildPipe {
  std::FILE* stream = nullptr;  // null when the program could not be started
  long long process = 0;
};

// Starts the program `command[0]`, looked up on the PATH, with the arguments that
// follow. With `mergeErrors` its standard error joins the pipe (ChildOutput only);
// otherwise it shares this process's. When the program cannot be started the stream
// is null and `*error` says why: "not found" when it is not installed. Writing to a
// program that has ended fails with an error instead of ending this process.
ChildPipe StartPiped(const std::vector<std::string>& command, PipeEnd end, bool mergeErrors, std::string* error);
// Closes the stream, waits for the program and answers its exit code (-1 when it
// did not exit by itself).
int FinishPiped(ChildPipe& pipe);

bool IsTerminal(std::FILE* stream);

// The file a program's name stands for on the PATH: "ffmpeg.exe" for "ffmpeg" on
// Windows, the name itself elsewhere.
std::string ProgramFile(const std::string& name);

}  // namespace platform
