#pragma once
// Render's output as a video file encoded by ffmpeg from raw RGBA on a pipe. The file
// is written under a temporary name beside its place and takes its name at the end.

#include <filesystem>
#include <string>
#include <vector>

#include "host/core/base/ChildProcess.h"
#include "host/render/FrameSink.h"
#include "host/render/OutputGuard.h"

namespace fxhost {

struct VideoFormat {
  const char* extension;  // lower case, with the dot
  bool keepsAlpha;        // else frames are composited over the background
  bool needsEvenSize;     // 4:2:0 chroma in H.264
  bool ycbcr;             // stored as Y'CbCr, converted with the BT.709 matrix
  std::vector<std::string> encoderOptions;
};

// The format written for `extension` (".mp4", ".mov", ".webm", ".gif"), or null.
const VideoFormat* FindVideoFormat(const std::string& extension);

class VideoFileSink : public FrameSink {
 public:
  VideoFileSink(const SinkSettings& settings, const VideoFormat& format);
  void Write(const Image& frame) override;
  void Finish() override;

 private:
  OutputGuard guard_;
  std::filesystem::path final_, partial_;
  const VideoFormat& format_;
  Background background_;
  ChildProcess ffmpeg_;  // after guard_, so it has ended before the guard clears up
};

}  // namespace fxhost
