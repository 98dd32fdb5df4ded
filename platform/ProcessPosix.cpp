/*
 * Runs a child program at the other end of a one-way pipe and collects its exit code. StartPiped
 * hands one pipe end to the child through spawn file actions and wraps the other in a stdio
 * stream. The stream and process id travel in a ChildPipe, which FinishPiped uses to close first
 * and reap second.
 */
#include "platform/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

extern char** environ;

namespace platform {
namespace {

// The spawn set-up objects, destroyed on every path out.
struct FileActions {
  posix_spawn_file_actions_t actions;
  FileActions() { posix_spawn_file_actions_init(&actions); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
};

struct SpawnAttributes {
  posix_spawnattr_t attributes;
  SpawnAttributes() { posix_spawnattr_init(&attributes); }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes); }
};

}  // namespace

ChildPipe StartPiped(const std::vector<std::string>& command, PipeEnd end, bool mergeErrors, std::string* error) {
  // Both ends close on exec, so a later child never holds this pipe open.
  int fds[2];
  // The copies made by dup2 in the child do not inherit close-on-exec, so its standard streams
  // survive the exec.
  if (pipe2(fds, O_CLOEXEC) != 0) {
    *error = std::strerror(errno);
    return {};
  }
  const bool childWrites = end == PipeEnd::ChildOutput;
  const int ours = childWrites ? fds[0] : fds[1];
  const int theirs = childWrites ? fds[1] : fds[0];
  // This setting is process-wide and outlasts the call.
  if (!childWrites) std::signal(SIGPIPE, SIG_IGN);  // a write to an ended program then fails with EPIPE

  FileActions files;
  posix_spawn_file_actions_adddup2(&files.actions, theirs, childWrites ? STDOUT_FILENO : STDIN_FILENO);
  if (childWrites && mergeErrors) posix_spawn_file_actions_adddup2(&files.actions, theirs, STDERR_FILENO);
  SpawnAttributes attributes;
  sigset_t defaults;
  sigemptyset(&defaults);
  // Ignored signals stay ignored across exec, so SIGPIPE is put back to its default in the child.
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes.attributes, &defaults);
  posix_spawnattr_setflags(&attributes.attributes, POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int failure = posix_spawnp(&pid, argv[0], &files.actions, &attributes.attributes, argv.data(), environ);
  // While this process held the child's write end, reading the output would never reach end of
  // file.
  close(theirs);
  // posix_spawnp returns its error number, so errno is not consulted here.
  if (failure != 0) {
    close(ours);
    *error = failure == ENOENT ? "not found" : std::strerror(failure);
    return {};
  }
  return {fdopen(ours, childWrites ? "rb" : "wb"), pid};
}

int FinishPiped(ChildPipe& pipe) {
  if (!pipe.stream) return -1;
  // Closing comes before waiting: a child that reads its input to the end would otherwise never
  // exit, and waitpid would block.
  std::fclose(pipe.stream);
  pipe.stream = nullptr;
  int status = 0;
  // A signal can interrupt the wait, which is then retried.
  while (waitpid(static_cast<pid_t>(pipe.process), &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) != 0; }

std::string ProgramFile(const std::string& name) { return name; }

}  // namespace platform
