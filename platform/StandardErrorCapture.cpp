// Redirects the C runtime's standard error descriptor into a temporary file. The
// descriptor calls exist under these names in both the POSIX and the Windows C
// runtimes, and a plug-in module shares that runtime's descriptors with its host.

#include <unistd.h>

#include "platform/Platform.h"

namespace platform {

StandardErrorCapture::StandardErrorCapture() {
  std::fflush(stderr);
  file_ = std::tmpfile();
  if (!file_) return;
  savedDescriptor_ = dup(fileno(stderr));
  if (savedDescriptor_ < 0 || dup2(fileno(file_), fileno(stderr)) < 0) {
    if (savedDescriptor_ >= 0) close(savedDescriptor_);
    savedDescriptor_ = -1;
    std::fclose(file_);
    file_ = nullptr;
  }
}

StandardErrorCapture::~StandardErrorCapture() { Finish(); }

std::string StandardErrorCapture::Finish() {
  std::string text;
  if (savedDescriptor_ >= 0) {
    std::fflush(stderr);
    dup2(savedDescriptor_, fileno(stderr));
    close(savedDescriptor_);
    savedDescriptor_ = -1;
  }
  if (file_) {
    std::rewind(file_);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) text.append(buffer, n);
    std::fclose(file_);
    file_ = nullptr;
  }
  return text;
}

}  // namespace platform
