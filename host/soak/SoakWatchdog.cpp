/*
 * Runs a thread that sleeps until a deadline, which CycleStarted pushes back for every new cycle.
 * The mutex guards the cycle number, the deadline and the stop flag that both threads use.
 */
#include "host/soak/SoakWatchdog.h"

#include <cstdio>
#include <cstdlib>

namespace fxhost {

SoakWatchdog::SoakWatchdog(std::chrono::seconds allowed)
    : allowed_(allowed), deadline_(std::chrono::steady_clock::now() + allowed), thread_([this] { Watch(); }) {}

SoakWatchdog::~SoakWatchdog() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void SoakWatchdog::CycleStarted(int cycle) {
  const std::lock_guard<std::mutex> lock(mutex_);
  cycle_ = cycle;
  deadline_ = std::chrono::steady_clock::now() + allowed_;
}

void SoakWatchdog::Watch() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    // CycleStarted does not wake this thread, so a timeout may belong to an earlier deadline; the
    // clock is compared with the current one before the cycle counts as hung.
    if (wake_.wait_until(lock, deadline_) == std::cv_status::timeout && !stopping_ &&
        std::chrono::steady_clock::now() >= deadline_) {
      std::printf("cycle %d hung: not done after %lld s\nFAIL\n", cycle_, static_cast<long long>(allowed_.count()));
      std::fflush(stdout);
      // Skips destructors and exit handlers, which might wait for the hung thread, and need not
      // flush stdout, hence the fflush.
      std::_Exit(1);
    }
  }
}

}  // namespace fxhost
