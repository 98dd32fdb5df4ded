#pragma once
// The slow half of remaking the brand textures, on a thread the instance owns:
// laying out a new text and decoding a new logo file. The render thread asks with
// the parameters' values and takes what is ready in a later frame; the GL uploads
// stay with it, inside the host's context. A request not begun yet gives way to a
// newer one, so a user typing fast costs one layout at a time.
//
// Stop (and the destructor) joins the thread: a layout finishes (a few
// milliseconds), a logo stops at its next step, but a PNG being decoded is decoded
// to its end first.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "LogoFile.h"
#include "TextAtlas.h"
#include "ffgl/ffglqs/ParamText.h"

namespace title_card {

using TextValue = std::shared_ptr<const ffglqs::ParamText::Value>;

// What became of a logo file: the picture, or why there is none (no reason for an
// empty path, which asks for no logo).
struct LogoLoad {
  TextValue path;
  std::optional<LogoPicture> picture;
  std::string why;
};

class BrandWorker {
 public:
  BrandWorker() = default;
  BrandWorker(const BrandWorker&) = delete;
  BrandWorker& operator=(const BrandWorker&) = delete;

  // The render thread's requests; the first starts the thread.
  void LayOut(TextValue text);
  void Load(TextValue logoPath);
  // Until every request made so far is done.
  void WaitUntilDone();

  // The newest finished layout swapped into `atlas`, whose old contents the worker
  // reuses, and the revision of the text it shows; nothing when none is ready.
  std::optional<std::uint64_t> TakeLayout(std::unique_ptr<TextAtlas>& atlas);
  // The newest finished logo, if any.
  std::optional<LogoLoad> TakeLogo();

  // Ends the thread (see above) and drops what it made; a later request starts it again.
  void Stop();

 private:
  void Run(std::stop_token stop);
  void Start();
  bool Idle() const { return !text_ && !logo_ && !busy_; }

  std::mutex mutex_;
  std::condition_variable_any wake_;  // a request came, or stop
  std::condition_variable done_;      // a request was done
  TextValue text_, logo_;             // asked for, not begun
  bool busy_ = false;
  std::unique_ptr<TextAtlas> readyAtlas_, spareAtlas_;
  std::uint64_t readyRevision_ = 0;
  std::optional<LogoLoad> readyLogo_;
  std::jthread thread_;  // last: destroyed first, it stops and joins before what it uses goes
};

}  // namespace title_card
