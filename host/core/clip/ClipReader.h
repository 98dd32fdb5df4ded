#pragma once
// A video clip decoded by ffmpeg, frame after frame, as the plug-in's input.

#include <optional>
#include <string>
#include <vector>

#include "host/core/base/ChildProcess.h"
#include "host/core/clip/ClipProbe.h"
#include "host/core/media/Image.h"

namespace fxhost {

// Everything render takes as a clip: all but the synthetic clip and a single .png
// (a numbered sequence such as frame_%04d.png is a clip).
bool IsClip(const std::string& input);

class ClipReader {
 public:
  // Decodes `path` from `startTime` seconds at `rate` (frames repeated or dropped to
  // keep it), scaled to `size`, at most `maxFrames` frames when given.
  ClipReader(const std::string& path, const ClipInfo& info, double startTime, const FrameRate& rate, Size size,
             std::optional<int> maxFrames);

  // The next frame, premultiplied and bottom-up like a PNG input; nullopt at the end.
  // Throws HostError when ffmpeg fails.
  std::optional<Image> Next();

 private:
  std::string path_;
  Size size_;
  std::vector<std::uint8_t> rows_;
  bool ended_ = false;
  ChildProcess ffmpeg_;
};

}  // namespace fxhost
