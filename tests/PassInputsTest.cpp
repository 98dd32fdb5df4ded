// Every pass that runs an effect's code (main, pre, memory) receives this frame's
// host values and every parameter's current value, through a test effect whose
// passes write what they received (tests/plugins/pass_inputs.glsl). The frames
// change one thing at a time: time, beat information, the viewport (with and
// without RESIZE), a range parameter, an option parameter; and two instances that
// share the programs take turns with different values.

#include <gtest/gtest.h>

#include <string>

#include "tests/FieldsFixture.h"

namespace {

using fxtest::Grey;

// What the host set for one frame, and what each pass must then have received.
struct HostFrame {
  const char* what;
  double time;
  float bpm, phase;
  FFUInt32 width, height;  // the viewport, from the bottom-left corner of the target
  float level, pick;
  bool resize = true;  // a new viewport comes with RESIZE; else only as the GL viewport
};

constexpr int kTargetWidth = 96, kTargetHeight = 32;

class PassInputs : public fxtest::FieldsFixture {
 protected:
  PassInputs() : FieldsFixture(fxtest::kPassInputsPath) {}

  void SetUp() override {
    FieldsFixture::SetUp();
    Create(kTargetWidth, kTargetHeight);
    input_->Upload(Grey(kTargetWidth, kTargetHeight, 128));
  }

  // Sends what `f` says through `instance`, RESIZE first when its viewport differs
  // and `f` says so, then a frame in that viewport.
  void Send(fxhost::HostInstance& instance, const HostFrame& f) {
    const FFGLViewportStruct viewport{0, 0, f.width, f.height};
    const bool resized = instance.Viewport().width != f.width || instance.Viewport().height != f.height;
    if (resized && f.resize) {
      ASSERT_EQ(instance.Resize(viewport, target_->Name()), FF_SUCCESS);
    }
    ASSERT_EQ(instance.SetParam("Probe_Level", f.level), FF_SUCCESS);
    ASSERT_EQ(instance.SetParam("Probe_Pick", f.pick), FF_SUCCESS);
    ASSERT_EQ(instance.SetTime(f.time), FF_SUCCESS);
    ASSERT_EQ(instance.SetBeat(f.bpm, f.phase), FF_SUCCESS);
    fxhost::SetDefaultGlState({target_->Name(), viewport});
    const FFGLTextureStruct input = input_->Struct();
    ASSERT_EQ(instance.ProcessRaw({&input}, target_->Name()), FF_SUCCESS);
  }

  // Each pass's three groups against what the host set; `previousTime` and
  // `frame` are the instance's clock.
  void ExpectReceived(const HostFrame& f, double previousTime, int frame) {
    const std::array<std::array<float, 4>, 3> expected = {{
        {static_cast<float>(f.time), static_cast<float>(f.time - previousTime), static_cast<float>(frame), f.bpm},
        {f.phase, static_cast<float>(f.width), static_cast<float>(f.height), f.level},
        {f.pick, 0, 0, 1},
    }};
    const char* const names[3][4] = {{"time", "deltaTime", "frame", "bpm"},
                                     {"phase", "resolution x", "resolution y", "Probe_Level"},
                                     {"Probe_Pick", "-", "-", "-"}};
    const char* const passes[3] = {"main", "pre", "memory"};
    const std::vector<float> pixels = target_->ReadFloats();
    for (int pass = 0; pass < 3; ++pass)
      for (int group = 0; group < 3; ++group) {
        const int band = 3 * pass + group;
        const int x = static_cast<int>((2 * band + 1) * f.width / 18), y = static_cast<int>(f.height / 2);
        const float* received = &pixels[(static_cast<std::size_t>(y) * kTargetWidth + x) * 4];
        for (int k = 0; k < 4; ++k)
          EXPECT_EQ(received[k], expected[group][k])
              << f.what << ": the " << passes[pass] << " pass received " << names[group][k];
      }
  }
};

TEST_F(PassInputs, EveryPassReceivesThisFramesHostValuesAndParameters) {
  // Values that 16-bit floats hold exactly, as the memory pass stores them so.
  const HostFrame frames[] = {
      {"first frame", 0.5, 120, 0.25f, 96, 32, 0.375f, 0},
      {"time advanced", 0.75, 120, 0.25f, 96, 32, 0.375f, 0},
      {"beat information changed", 1.25, 96, 0.625f, 96, 32, 0.375f, 0},
      {"viewport resized", 1.5, 96, 0.625f, 60, 20, 0.375f, 0},
      {"range parameter changed", 1.75, 96, 0.625f, 60, 20, 1.75f, 0},
      {"option parameter changed", 2.0, 96, 0.625f, 60, 20, 1.75f, 2},
      {"both parameters back", 2.25, 96, 0.625f, 60, 20, 0.375f, 0},
      // A host that draws into another viewport without RESIZE: every pass sees
      // the viewport it renders in.
      {"viewport changed without RESIZE", 2.5, 96, 0.625f, 84, 28, 0.375f, 0, false},
  };
  double previousTime = frames[0].time;  // the first frame has no step
  int frame = 0;
  for (const HostFrame& f : frames) {
    Send(*instance_, f);
    ExpectReceived(f, previousTime, ++frame);
    previousTime = f.time;
  }
}

// The programs are shared by the instances in one context: each instance's
// passes must still see that instance's values, whichever drew last.
TEST_F(PassInputs, InstancesThatShareTheProgramsEachSendTheirOwnValues) {
  fxhost::HostInstance second(host_, instance_->Viewport(), target_->Name());
  const HostFrame mine[] = {{"first instance", 0.5, 120, 0.25f, 96, 32, 0.375f, 0},
                            {"first instance again", 0.75, 120, 0.25f, 96, 32, 0.375f, 0}};
  const HostFrame theirs[] = {{"second instance", 0.5, 96, 0.75f, 96, 32, 1.75f, 2},
                              {"second instance again", 0.75, 96, 0.75f, 96, 32, 1.75f, 2}};
  for (int frame = 0; frame < 2; ++frame) {
    Send(*instance_, mine[frame]);
    ExpectReceived(mine[frame], mine[frame == 0 ? 0 : frame - 1].time, frame + 1);
    Send(second, theirs[frame]);
    ExpectReceived(theirs[frame], theirs[frame == 0 ? 0 : frame - 1].time, frame + 1);
  }
}

}  // namespace
