#pragma once
// The slow half of remaking the brand textures, on a thread the instance starts:
// laying out a new text and decoding a new logo file. The render thread asks with
// the parameters' values and takes what is ready in a later frame; the GL uploads
// stay with it, inside the host's context. A request not begun yet gives way to a
// newer one, so a user typing fast costs one layout at a time.
//
// The thread owns the state it works on (shared with the worker), so it can be let
// go rather than waited for: a release never holds the host's thread for a decode,
// which cannot stop half-way. A thread let go finishes its step on its own, drops
// what it made and frees the state; FF_DEINITIALISE waits for it, so that no
// thread outlives a library the host then unloads. While the library is being unloaded nothing is
// waited for and the thread is not even woken: asleep, it never runs again.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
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
  ~BrandWorker() { Stop(); }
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

  // Ends the thread and drops what it made, without waiting for a step under way
  // (see above); a later request starts a new thread.
  void Stop();
  // The same, waiting until the thread has ended.
  void StopAndWait();

 private:
  struct State;
  static void Run(State& state);
  State& Started();
  // Asks the thread to end; true when it is between steps, and so ends at once.
  // A busy thread is then counted as let go when `letGoIfBusy`, in the same
  // hold of the lock, so that it cannot end unnoticed meanwhile.
  bool RequestStop(bool letGoIfBusy);

  std::shared_ptr<State> state_;  // nullptr: no thread
  std::thread thread_;
};

}  // namespace title_card
