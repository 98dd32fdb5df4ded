#include "BrandWorker.h"

#include <utility>

namespace title_card {

void BrandWorker::LayOut(TextValue text) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    text_ = std::move(text);
  }
  Start();
  wake_.notify_one();
}

void BrandWorker::Load(TextValue logoPath) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    logo_ = std::move(logoPath);
  }
  Start();
  wake_.notify_one();
}

void BrandWorker::Start() {
  if (!thread_.joinable()) thread_ = std::jthread([this](std::stop_token stop) { Run(std::move(stop)); });
}

void BrandWorker::WaitUntilDone() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return Idle(); });
}

std::optional<std::uint64_t> BrandWorker::TakeLayout(std::unique_ptr<TextAtlas>& atlas) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (!readyAtlas_) return std::nullopt;
  std::swap(atlas, readyAtlas_);
  if (!spareAtlas_) spareAtlas_ = std::move(readyAtlas_);
  readyAtlas_.reset();
  return readyRevision_;
}

std::optional<LogoLoad> BrandWorker::TakeLogo() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(readyLogo_, std::nullopt);
}

void BrandWorker::Stop() {
  thread_ = {};  // requests the stop and joins
  text_ = logo_ = nullptr;
  readyAtlas_.reset();
  readyLogo_.reset();
}

// One request of each kind at a time, the text first (it is quick); each result is
// handed over as soon as it is made.
void BrandWorker::Run(std::stop_token stop) {
  std::unique_lock<std::mutex> lock(mutex_);
  while (wake_.wait(lock, stop, [this] { return text_ || logo_; })) {
    busy_ = true;
    if (TextValue text = std::exchange(text_, nullptr)) {
      std::unique_ptr<TextAtlas> atlas = std::move(spareAtlas_);
      lock.unlock();
      if (!atlas) atlas = std::make_unique<TextAtlas>();
      LayOutText(text->text, *atlas);
      lock.lock();
      std::swap(readyAtlas_, atlas);
      readyRevision_ = text->revision;
      if (!spareAtlas_) spareAtlas_ = std::move(atlas);  // a layout nobody took is reused
    }
    if (TextValue path = std::exchange(logo_, nullptr)) {
      lock.unlock();
      LogoLoad load{path, std::nullopt, {}};
      if (!path->text.empty()) load.picture = LoadLogo(path->text, load.why, stop);
      lock.lock();
      readyLogo_ = std::move(load);
    }
    busy_ = false;
    done_.notify_all();
  }
}

}  // namespace title_card
