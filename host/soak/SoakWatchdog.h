#pragma once
// Turns a hang into a failure: when a cycle has not ended within the time allowed,
// says which cycle hung and ends the process with a status that fails the soak.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace fxhost {

class SoakWatchdog {
 public:
  explicit SoakWatchdog(std::chrono::seconds allowed);
  ~SoakWatchdog();
  SoakWatchdog(const SoakWatchdog&) = delete;
  SoakWatchdog& operator=(const SoakWatchdog&) = delete;

  // Cycle `cycle` begins: it has the time allowed from now.
  void CycleStarted(int cycle);

 private:
  void Watch();

  const std::chrono::seconds allowed_;
  std::mutex mutex_;
  std::condition_variable wake_;
  int cycle_ = 0;
  std::chrono::steady_clock::time_point deadline_;
  bool stopping_ = false;
  std::thread thread_;  // last: started once the rest is ready
};

}  // namespace fxhost
