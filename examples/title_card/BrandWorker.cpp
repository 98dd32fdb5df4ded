#include "BrandWorker.h"

#include <utility>

#include "ffgl/ffglex/LibraryUnload.h"

namespace title_card {

// Everything the thread touches: it holds a share of it, so a thread let go never
// reaches memory its instance has freed.
struct BrandWorker::State {
  std::mutex mutex;
  std::condition_variable wake;  // a request came, or stop
  std::condition_variable done;  // a request was done
  std::stop_source stop;         // set under the mutex
  TextValue text, logo;          // asked for, not begun
  bool busy = false;
  bool letGo = false;  // by a release while busy: counted until the thread ends
  std::unique_ptr<TextAtlas> readyAtlas, spareAtlas;
  std::uint64_t readyRevision = 0;
  std::optional<LogoLoad> readyLogo;

  bool Idle() const { return !text && !logo && !busy; }
};

void BrandWorker::LayOut(TextValue text) {
  State& state = Started();
  {
    const std::lock_guard<std::mutex> lock(state.mutex);
    state.text = std::move(text);
  }
  state.wake.notify_one();
}

void BrandWorker::Load(TextValue logoPath) {
  State& state = Started();
  {
    const std::lock_guard<std::mutex> lock(state.mutex);
    state.logo = std::move(logoPath);
  }
  state.wake.notify_one();
}

BrandWorker::State& BrandWorker::Started() {
  if (!state_) {
    state_ = std::make_shared<State>();
    thread_ = std::thread([state = state_]() mutable {
      Run(*state);
      bool letGo = false;
      {
        const std::lock_guard<std::mutex> lock(state->mutex);
        letGo = state->letGo;
      }
      state.reset();  // freed before the count says the thread is done
      if (letGo) ffglex::LetGoThreadEnded();
    });
  }
  return *state_;
}

void BrandWorker::WaitUntilDone() {
  if (!state_) return;
  std::unique_lock<std::mutex> lock(state_->mutex);
  state_->done.wait(lock, [this] { return state_->Idle(); });
}

std::optional<std::uint64_t> BrandWorker::TakeLayout(std::unique_ptr<TextAtlas>& atlas) {
  if (!state_) return std::nullopt;
  State& state = *state_;
  const std::lock_guard<std::mutex> lock(state.mutex);
  if (!state.readyAtlas) return std::nullopt;
  std::swap(atlas, state.readyAtlas);
  if (!state.spareAtlas) state.spareAtlas = std::move(state.readyAtlas);
  state.readyAtlas.reset();
  return state.readyRevision;
}

std::optional<LogoLoad> BrandWorker::TakeLogo() {
  if (!state_) return std::nullopt;
  const std::lock_guard<std::mutex> lock(state_->mutex);
  return std::exchange(state_->readyLogo, std::nullopt);
}

bool BrandWorker::RequestStop(bool letGoIfBusy) {
  bool betweenSteps = false;
  {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    state_->stop.request_stop();
    betweenSteps = !state_->busy;
    if (!betweenSteps && letGoIfBusy) {
      state_->letGo = true;
      ffglex::ThreadLetGo();
    }
  }
  state_->wake.notify_one();
  return betweenSteps;
}

// A thread between steps is joined: it ends at once, and no thread of the library
// is left running after a host releases every instance and unloads it. One busy
// with a step is let go.
void BrandWorker::Stop() {
  if (!state_) return;
  if (ffglex::LibraryUnloading()) {
    // Joining here waits for the loader the unload holds, and waking the thread
    // would run code of a library on its way out: the stop is only marked.
    state_->stop.request_stop();
    thread_.detach();
  } else if (RequestStop(true)) {
    thread_.join();
  } else {
    thread_.detach();
  }
  state_.reset();
}

void BrandWorker::StopAndWait() {
  if (!state_) return;
  RequestStop(false);
  thread_.join();
  state_.reset();
}

// One request of each kind at a time, the text first (it is quick); each result is
// handed over as soon as it is made.
void BrandWorker::Run(State& state) {
  const std::stop_token stop = state.stop.get_token();
  std::unique_lock<std::mutex> lock(state.mutex);
  for (;;) {
    state.wake.wait(lock, [&] { return stop.stop_requested() || state.text || state.logo; });
    if (stop.stop_requested()) return;
    state.busy = true;
    if (TextValue text = std::exchange(state.text, nullptr)) {
      std::unique_ptr<TextAtlas> atlas = std::move(state.spareAtlas);
      lock.unlock();
      if (!atlas) atlas = std::make_unique<TextAtlas>();
      LayOutText(text->text, *atlas);
      lock.lock();
      std::swap(state.readyAtlas, atlas);
      state.readyRevision = text->revision;
      if (!state.spareAtlas) state.spareAtlas = std::move(atlas);  // a layout nobody took is reused
    }
    if (TextValue path = std::exchange(state.logo, nullptr)) {
      lock.unlock();
      LogoLoad load{path, std::nullopt, {}};
      if (!path->text.empty()) load.picture = LoadLogo(path->text, load.why, stop);
      lock.lock();
      state.readyLogo = std::move(load);
    }
    state.busy = false;
    state.done.notify_all();
  }
}

}  // namespace title_card
