#pragma once
// A host around the test plug-in that shows framework state, read back in
// float: create it at a size, set parameters, run frames at a fixed rate.

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "host/core/plugin/HostInstance.h"
#include "platform/Platform.h"
#include "tests/GlTestEnvironment.h"
#include "tests/PluginPaths.h"

namespace fxtest {

enum Show { kInput, kField, kClock, kCoords, kMotion, kPhysics, kReveal, kSolid };

inline fxhost::Image Filled(int width, int height, std::array<std::uint8_t, 4> rgba) {
  fxhost::Image image(width, height);
  for (std::size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = rgba[i % 4];
  return image;
}

// Grey at `level` with coverage `alpha`, premultiplied.
inline fxhost::Image Grey(int width, int height, std::uint8_t level, std::uint8_t alpha = 255) {
  const auto pm = static_cast<std::uint8_t>(level * alpha / 255);
  return Filled(width, height, {pm, pm, pm, alpha});
}

class FieldsFixture : public ::testing::Test {
 protected:
  explicit FieldsFixture(const char* pluginPath = kFieldsPath) : library_(pluginPath) {}

  void SetUp() override {
    platform::SetEnv("FX_CLOCK", "host");
    // Debris from the first frame that asks for it, not once the driver has
    // linked its programs in the background.
    platform::SetEnv("FX_DEBRIS_WAIT_FOR_LINK", "1");
    // The brand kit's text and logo from the frame after they are set, not once
    // its worker has them ready.
    platform::SetEnv("FX_BRAND_WAIT_FOR_LOAD", "1");
    host_.Initialise();
  }

  void Create(int width, int height, int inputWidth = 0, int inputHeight = 0, int hardwareWidth = 0,
              int hardwareHeight = 0) {
    instance_.reset();
    width_ = width;
    height_ = height;
    target_.emplace(width, height, fxhost::PixelFormat::Rgba32F);
    input_.emplace(inputWidth ? inputWidth : width, inputHeight ? inputHeight : height, hardwareWidth,
                   hardwareHeight);
    Instantiate();
  }

  void Instantiate() {
    instance_.emplace(host_, FFGLViewportStruct{0, 0, static_cast<FFUInt32>(width_), static_cast<FFUInt32>(height_)},
                      target_->Name());
  }

  void Set(const char* name, float value) { ASSERT_EQ(instance_->SetParam(name, value), FF_SUCCESS); }

  // One host frame at `fps` frames per second; returns the plug-in's answer.
  FFResult Frame(const fxhost::Image& picture, double fps = 60.0) {
    input_->Upload(picture);
    instance_->SetTime(frames_++ / fps);
    return instance_->Process({&*input_}, *target_);
  }

  std::array<float, 4> Pixel(int x, int y) {
    const std::vector<float> pixels = target_->ReadFloats();
    const std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
  }
  std::array<float, 4> Centre() { return Pixel(width_ / 2, height_ / 2); }

  fxhost::GlContext& gl_ = fxtest::SharedGlContext();
  fxhost::PluginLibrary library_;
  fxhost::PluginHost host_{library_};
  int width_ = 0, height_ = 0, frames_ = 0;
  std::optional<fxhost::HostFramebuffer> target_;
  std::optional<fxhost::InputTexture> input_;
  std::optional<fxhost::HostInstance> instance_;
};

}  // namespace fxtest
