#pragma once
// The live window's input: a clip through ffmpeg, looping, or the synthetic clip or a
// PNG, picture k of them uploaded into the host's input texture for frame k.

#include <optional>
#include <string>

#include "host/core/clip/ClipProbe.h"
#include "host/core/clip/ClipReader.h"
#include "host/core/gl/InputTexture.h"
#include "host/core/media/InputSource.h"

namespace fxhost {

class LiveInput {
 public:
  // `size` is the output size; a clip and the synthetic clip are scaled to it, a PNG
  // keeps its own. `rate` paces a clip's frames. Throws HostError for a missing or
  // unreadable input.
  LiveInput(const std::string& input, Size size, const FrameRate& rate);

  // The clip's own frame rate, when the input is a clip that says.
  static std::optional<FrameRate> ClipRate(const std::string& input);

  const InputTexture& Texture() const { return texture_; }
  // Seconds a clip lasts (0 when it does not say or the input is no clip).
  double Duration() const { return clip_ ? clip_->duration : 0; }

  // Uploads the picture of frame `k` (a clip restarts from frame k when it is not the
  // one after the last, and from its start at its end).
  void Show(int k);

 private:
  std::string name_;
  Size size_;
  FrameRate rate_;
  std::optional<ClipInfo> clip_;
  std::optional<ClipReader> reader_;
  std::optional<InputSource> source_;
  int nextClipFrame_ = -1;  // the frame the reader gives next
  std::optional<int> clipFrames_;  // once the clip has ended
  int shown_ = -1;
  InputTexture texture_;
};

}  // namespace fxhost
