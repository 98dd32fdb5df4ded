// A test plug-in on the quick-start layer alone: its picture reports the
// uniforms it received. Left half: frame, bpm, Probe_Range, Probe_Option;
// right half: time, deltaTime, phase, resolution.x. Read back in float. With the
// environment variable FX_TEST_ANNOUNCE_CALLS set when an instance (or the
// description) is made, calls in flight say so through the log (Dispatch.h), so
// that a test host can hold one there; Probe_Text is a text for them to set.

#include "ffgl/CFFGLPluginInfo.h"
#include "ffgl/Dispatch.h"
#include "ffgl/ffglqs/Effect.h"
#include "ffgl/ffglqs/ParamOption.h"
#include "ffgl/ffglqs/ParamRange.h"
#include "ffgl/ffglqs/ParamText.h"
#include "platform/Platform.h"

namespace {

constexpr char kProbeShader[] = R"(
void main() {
  bool left = gl_FragCoord.x < resolution.x * 0.5;
  fragColor = left ? vec4(float(frame), bpm, Probe_Range, Probe_Option)
                   : vec4(time, deltaTime, phase, resolution.x);
}
)";

class ProbeEffect : public ffglqs::Effect {
 public:
  ProbeEffect() : ffglqs::Effect(false) {
    AddParam(ffglqs::ParamRange::Create("Probe_Range", 0.25f, {0.0f, 1.0f}));
    AddParam(ffglqs::ParamOption::Create("Probe_Option", {"A", "B", "C"}, 1));
    AddParam(ffglqs::ParamText::CreateText("Probe_Text", "probe"));
    ffgl::AnnounceCallsInFlightForTesting(platform::GetEnv("FX_TEST_ANNOUNCE_CALLS").has_value());
    SetFragmentShader(kProbeShader);
  }

 protected:
  FFResult Render(const ProcessOpenGLStruct&) override {
    GetQuad().Draw();
    return FF_SUCCESS;
  }
};

FFResult CreateProbe(CFFGLPlugin** instance) {
  *instance = new ProbeEffect();
  return FF_SUCCESS;
}

const CFFGLPluginInfo kInfo(CreateProbe, "TPRB", "Test Probe", 2, 1, 1, 0, FF_EFFECT, "", "");

}  // namespace
