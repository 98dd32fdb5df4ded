#include "ffgl/ffglex/LibraryUnload.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace ffglex {
namespace {

std::atomic<bool> unloading{false};

std::mutex threadsMutex;
std::condition_variable threadEnded;
int threadsLetGo = 0;

}  // namespace

bool LibraryUnloading() { return unloading; }

void MarkLibraryUnloading() { unloading = true; }

void ThreadLetGo() {
  const std::lock_guard<std::mutex> lock(threadsMutex);
  ++threadsLetGo;
}

void LetGoThreadEnded() {
  const std::lock_guard<std::mutex> lock(threadsMutex);
  --threadsLetGo;
  threadEnded.notify_all();
}

void WaitForThreadsLetGo() {
  std::unique_lock<std::mutex> lock(threadsMutex);
  threadEnded.wait(lock, [] { return threadsLetGo == 0; });
}

}  // namespace ffglex
