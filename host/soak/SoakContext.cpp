/*
 * Makes a context, the host's objects in it and a census of both, in that order, at the start and
 * again after each loss. The baseline therefore counts the host's own objects, and cycles compare
 * against it once their instances are gone.
 */
#include "host/soak/SoakContext.h"

#include <algorithm>

#include "host/core/media/SyntheticClip.h"

namespace fxhost {
namespace {

InputTexture UploadedInput(int width, int height, int hardwareWidth, int hardwareHeight) {
  InputTexture input(width, height, hardwareWidth, hardwareHeight);
  input.Upload(SyntheticFrame(0, width, height, false));
  return input;
}

}  // namespace

// A 64x36 size gives a 136x80 target: room for a doubled viewport and a small offset.
SoakContext::HostObjects::HostObjects(Size size)
    : target(2 * size.width + 8, 2 * size.height + 8),
      inputs{UploadedInput(size.width, size.height, 0, 0),
             UploadedInput(size.width * 3 / 2, size.height * 3 / 2, size.width * 3 / 2 + 5, size.height * 3 / 2 + 3),
             UploadedInput(std::max(1, size.width / 2), std::max(1, size.height / 2), 0, 0)} {}

SoakContext::SoakContext(Size size) : size_(size) { Make(); }

// The host's objects go while their context is still current.
SoakContext::~SoakContext() { objects_.reset(); }

void SoakContext::Make() {
  context_.emplace();
  objects_.emplace(size_);
  glFinish();
  baseline_ = TakeCensus();
}

void SoakContext::Lose() {
  // Objects go first, while their context still exists.
  objects_.reset();
  context_.reset();
  Make();
  ++losses_;
}

const InputTexture& SoakContext::Input(int number) const {
  const int count = static_cast<int>(objects_->inputs.size());
  // The second remainder handles negative numbers: -1 becomes -1 + 3 = 2, the last input.
  return objects_->inputs[static_cast<std::size_t>(((number % count) + count) % count)];
}

}  // namespace fxhost
