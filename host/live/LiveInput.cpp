/*
 * Keeps one texture filled with the picture for the frame asked for. The constructor sets just one
 * of clip_ and source_, and Show branches on that: a source is asked for picture k directly, while
 * a clip is read in order and its reader is reopened only for a jump or a loop.
 */
#include "host/live/LiveInput.h"

#include "host/core/base/HostError.h"

namespace fxhost {
namespace {

Size PictureSize(const std::optional<InputSource>& source, Size size) {
  return source && source->FixedSize() ? *source->FixedSize() : size;
}

}  // namespace

std::optional<FrameRate> LiveInput::ClipRate(const std::string& input) {
  if (!IsClip(input)) return std::nullopt;
  const ClipInfo info = ProbeClip(input);
  if (info.rate.value <= 0) return std::nullopt;
  return info.rate;
}

LiveInput::LiveInput(const std::string& input, Size size, const FrameRate& rate)
    : name_(input),
      size_(size),
      rate_(rate),
      clip_(IsClip(input) ? std::optional<ClipInfo>(ProbeClip(input)) : std::nullopt),
      source_(IsClip(input) ? std::nullopt : std::optional<InputSource>(input)),
      texture_(PictureSize(source_, size).width, PictureSize(source_, size).height) {}

void LiveInput::Show(int k) {
  if (k == shown_) return;
  if (source_) {
    // A picture of fixed size is uploaded once and then stays.
    if (!source_->FixedSize() || shown_ < 0) texture_.Upload(source_->Frame(k, size_));
    shown_ = k;
    return;
  }
  const int frame = clipFrames_ ? k % *clipFrames_ : k;
  // A jump to frame 45 at 30 fps opens the reader at 1.5 s.
  if (!reader_ || frame != nextClipFrame_) {
    reader_.reset();
    reader_.emplace(name_, *clip_, frame / rate_.value, rate_, size_, std::nullopt);
    nextClipFrame_ = frame;
  }
  std::optional<Image> picture = reader_->Next();
  if (!picture && frame > 0) {
    // The end: the clip is `frame` frames long and starts again.
    clipFrames_ = frame;
    reader_.reset();
    reader_.emplace(name_, *clip_, 0.0, rate_, size_, std::nullopt);
    // For 90 frames, k = 90 shows picture 0 and leaves 1 here, so k = 91 (91 % 90) reads straight
    // on.
    nextClipFrame_ = 0;
    picture = reader_->Next();
  }
  if (!picture) throw HostError(name_ + " has no frames");
  texture_.Upload(*picture);
  ++nextClipFrame_;
  shown_ = k;
}

}  // namespace fxhost
