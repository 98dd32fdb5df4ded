#pragma once
// Render's output as a folder: frame_0000.png … with straight alpha, and at the end
// contact_sheet.png with every frame over the background.

#include <vector>

#include "host/render/FrameSink.h"
#include "host/render/OutputGuard.h"

namespace fxhost {

class PngFolderSink : public FrameSink {
 public:
  PngFolderSink(const std::string& folder, Background background);
  void Write(const Image& frame) override;
  void Finish() override;

 private:
  OutputGuard guard_;
  std::string folder_;
  Background background_;
  std::vector<Image> sheetFrames_;  // over the background
};

}  // namespace fxhost
