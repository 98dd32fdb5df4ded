#pragma once
// What ffprobe tells about a video clip before it is decoded.

#include <string>

#include "host/core/base/Options.h"

namespace fxhost {

struct FrameRate {
  std::string text;  // as ffmpeg takes it: "30000/1001", "12.5"
  double value = 0;  // frames per second
};

// "N/D" or a number; must be positive. Throws HostError.
FrameRate ParseFrameRate(const std::string& text);

struct ClipInfo {
  Size size;
  FrameRate rate;  // value 0 when the clip does not say
  double duration = 0;  // seconds; 0 when the container does not say
  // VP8 or VP9 with an alpha layer, which only libvpx's decoder reads.
  bool vpxAlpha = false;
  std::string codec;
};

// Runs ffprobe on the first video stream of `path`. Throws HostError with ffprobe's
// reason when the file is missing, unreadable or not a video.
ClipInfo ProbeClip(const std::string& path);

}  // namespace fxhost
