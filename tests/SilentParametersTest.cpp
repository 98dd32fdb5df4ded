// Which parameters really change nothing is decided by rendering, not by what the
// rules say: in each state of a table, every parameter of Flintgale is rendered at
// two values, and the parameters the plug-in hides from a host that polls events
// must be exactly those whose change moves no pixel.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/core/media/SyntheticClip.h"
#include "host/core/plugin/HostInstance.h"
#include "platform/Platform.h"
#include "tests/GlTestEnvironment.h"
#include "tests/PluginPaths.h"

namespace {

// A wide strip: the framework's analysis field is 480 pixels wide and as high as
// the viewport's shape makes it, so a low one keeps each frame cheap.
constexpr int kWidth = 160, kHeight = 16;
// Frames a fifteenth of a second apart (the longest step the framework takes).
// Every parameter that acts in these states moves pixels by the fourth frame
// (debris by the third); sixteen frames find the same silent ones.
constexpr int kFrames = 6;

struct State {
  const char* name;
  std::vector<std::pair<const char*, float>> values;  // options by element value
};

const State kStates[] = {
    {"defaults", {}},
    {"Scope Person", {{"Scope", 1}}},
    {"Material Solid", {{"Material", 3}}},
    {"Motion Mode Motion", {{"Motion_Mode", 1}}},
    {"Luma Key source", {{"Scope", 1}, {"Mask_Source", 1}}},
};

// Another value of the parameter, far from `current`: an option's last element (or
// its first), a range's farther end.
float OtherValue(const fxhost::ParameterInfo& p, float current) {
  if (!p.elements.empty())
    return p.elements.back().value != current ? p.elements.back().value : p.elements.front().value;
  return current - p.min > p.max - current ? p.min : p.max;
}

class SilentParameters : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    platform::SetEnv("FX_CLOCK", "host");
    platform::SetEnv("FX_DEBRIS_WAIT_FOR_LINK", "1");  // debris from the first frame, whatever the driver
    fxtest::SharedGlContext().MakeCurrent();
    library_ = new fxhost::PluginLibrary(fxtest::kFlintgalePath);
    host_ = new fxhost::PluginHost(*library_);
    host_->Initialise();
    for (int k = 0; k < kFrames; ++k) {
      inputs_.push_back(std::make_unique<fxhost::InputTexture>(kWidth, kHeight));
      inputs_.back()->Upload(fxhost::SyntheticFrame(4 * k, kWidth, kHeight, false));
    }
  }
  static void TearDownTestSuite() {
    inputs_.clear();
    delete host_;
    delete library_;
  }

  // The frames of a fresh instance with `values` set; with `base`, only until the
  // first frame that differs from base's.
  static std::vector<fxhost::Image> Render(const std::map<FFUInt32, float>& values,
                                           const std::vector<fxhost::Image>* base = nullptr) {
    fxhost::HostFramebuffer target(kWidth, kHeight);
    fxhost::HostInstance instance(*host_, {0, 0, kWidth, kHeight}, target.Name());
    for (const auto& [index, value] : values) fxhost::Require(instance.SetParam(index, value), "set");
    std::vector<fxhost::Image> frames;
    for (int k = 0; k < kFrames; ++k) {
      fxhost::Require(instance.Frame(k / 15.0, 120, *inputs_[k], target), "frame");
      frames.push_back(target.ReadImage());
      if (base && frames.back().rgba != (*base)[k].rgba) break;
    }
    return frames;
  }

  // What a host that polls events is shown hidden with `values` set.
  static std::vector<std::string> Hidden(const std::map<FFUInt32, float>& values) {
    fxhost::HostFramebuffer target(kWidth, kHeight);
    fxhost::HostInstance instance(*host_, {0, 0, kWidth, kHeight}, target.Name());
    for (const auto& [index, value] : values) fxhost::Require(instance.SetParam(index, value), "set");
    instance.ParamEvents();
    std::vector<std::string> hidden;
    for (const fxhost::ParameterInfo& p : host_->Parameters())
      if (library_->Call(FF_GET_PARAMETER_VISIBILITY, p.index, instance.Id()).UIntValue == 0) hidden.push_back(p.name);
    return hidden;
  }

  static fxhost::PluginLibrary* library_;
  static fxhost::PluginHost* host_;
  static std::vector<std::unique_ptr<fxhost::InputTexture>> inputs_;
};

fxhost::PluginLibrary* SilentParameters::library_ = nullptr;
fxhost::PluginHost* SilentParameters::host_ = nullptr;
std::vector<std::unique_ptr<fxhost::InputTexture>> SilentParameters::inputs_;

TEST_F(SilentParameters, HiddenAreExactlyThoseThatMoveNoPixel) {
  for (const State& state : kStates) {
    SCOPED_TRACE(state.name);
    std::map<FFUInt32, float> values;
    for (const fxhost::ParameterInfo& p : host_->Parameters()) values[p.index] = p.defaultValue;
    for (const auto& [name, value] : state.values) values[host_->ParameterIndex(name)] = value;
    const std::vector<fxhost::Image> base = Render(values);

    std::vector<std::string> silent;
    for (const fxhost::ParameterInfo& p : host_->Parameters()) {
      std::map<FFUInt32, float> changed = values;
      changed[p.index] = OtherValue(p, values[p.index]);
      const std::vector<fxhost::Image> frames = Render(changed, &base);
      if (frames.size() == base.size() && frames.back().rgba == base.back().rgba) silent.push_back(p.name);
    }
    EXPECT_EQ(Hidden(values), silent);
  }
}

}  // namespace
