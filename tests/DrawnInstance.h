#pragma once
// A plug-in instance with its own target and input, made in the GL context
// current when it is made: it draws frame k of the synthetic clip at 30 frames
// per second and gives the picture back in float. Each frame must leave no GL
// error pending.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/core/media/ImageIO.h"
#include "host/core/media/SyntheticClip.h"
#include "host/core/plugin/HostInstance.h"
#include "tests/FieldsFixture.h"

namespace fxtest {

// One instance's look: its viewport, the values and texts it is given, and a
// logo of one colour written for it (into the folder the instance is given).
struct Look {
  int width, height;
  std::vector<std::pair<const char*, float>> values;
  std::vector<std::pair<const char*, const char*>> texts = {};
  std::optional<std::array<std::uint8_t, 4>> logo = std::nullopt;
};

class Drawn {
 public:
  Drawn(const fxhost::PluginHost& host, const Look& look, const std::filesystem::path& folder = {})
      : look_(look),
        target_(look.width, look.height, fxhost::PixelFormat::Rgba32F),
        input_(look.width, look.height),
        instance_(host, {0, 0, static_cast<FFUInt32>(look.width), static_cast<FFUInt32>(look.height)},
                  target_.Name()) {
    for (const auto& [name, value] : look.values) Set(name, value);
    for (const auto& [name, text] : look.texts)
      fxhost::Require(instance_.SetParamText(host.ParameterIndex(name), text), name);
    if (look.logo) {
      const std::string path = (folder / ("logo_" + std::to_string(look.width) + ".png")).string();
      fxhost::WritePng(path, Filled(12, 8, *look.logo));
      fxhost::Require(instance_.SetParamText(host.ParameterIndex("Logo"), path.c_str()), "Logo");
    }
  }

  void Set(const char* name, float value) { fxhost::Require(instance_.SetParam(name, value), name); }

  std::vector<float> Frame(int k) {
    input_.Upload(fxhost::SyntheticFrame(k, look_.width, look_.height, false));
    fxhost::Require(instance_.Frame(k / 30.0, 120, input_, target_), "frame");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "frame " << k;
    return target_.ReadFloats();
  }

 private:
  Look look_;
  fxhost::HostFramebuffer target_;
  fxhost::InputTexture input_;
  fxhost::HostInstance instance_;
};

// The pictures of `frames` frames of one instance drawn alone, from its start.
inline std::vector<std::vector<float>> DrawnAlone(const fxhost::PluginHost& host, const Look& look, int frames,
                                                  const std::filesystem::path& folder = {}) {
  Drawn drawn(host, look, folder);
  std::vector<std::vector<float>> pictures;
  for (int k = 0; k < frames; ++k) pictures.push_back(drawn.Frame(k));
  return pictures;
}

}  // namespace fxtest
