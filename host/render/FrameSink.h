#pragma once
// Where render's frames go, chosen by the extension of --out: a folder of PNG frames
// (with a contact sheet), or a video file encoded by ffmpeg.

#include <memory>
#include <optional>
#include <string>

#include "host/core/media/Background.h"
#include "host/core/clip/ClipProbe.h"
#include "host/core/media/Image.h"

namespace fxhost {

class FrameSink {
 public:
  virtual ~FrameSink() = default;
  // The next frame, premultiplied and bottom-up, of the size the sink was opened with.
  virtual void Write(const Image& frame) = 0;
  // Completes the output. A sink destroyed without it removes what it wrote.
  virtual void Finish() = 0;
};

struct SinkSettings {
  std::string out;
  Size size;
  FrameRate rate;
  // For outputs without alpha; when not given, black for a video and a checker board
  // for the contact sheet.
  std::optional<Background> background;
};

// Checks that the output can be written (its folder is made now) before any frame is
// rendered. Throws HostError on an unknown extension or an output that cannot be made.
std::unique_ptr<FrameSink> OpenFrameSink(const SinkSettings& settings);

}  // namespace fxhost
