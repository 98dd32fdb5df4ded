/*
 * Chooses once, in the constructor, between the synthetic clip and a PNG that is then kept and
 * handed out for each frame.
 */
#include "host/core/media/InputSource.h"

#include "host/core/media/ImageIO.h"
#include "host/core/media/SyntheticClip.h"

namespace fxhost {

// Any text but the two clip names is taken as a path.
InputSource::InputSource(const std::string& input)
    : synthetic_(input == "synthetic" || input == "synthetic-opaque"), opaque_(input == "synthetic-opaque") {
  if (!synthetic_) still_ = ReadPng(input);
}

std::optional<Size> InputSource::FixedSize() const {
  if (synthetic_) return std::nullopt;
  return Size{still_.width, still_.height};
}

Image InputSource::Frame(int index, Size size) const {
  return synthetic_ ? SyntheticFrame(index, size.width, size.height, opaque_) : still_;
}

}  // namespace fxhost
