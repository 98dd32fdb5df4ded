// A test plug-in on the framework that shows framework state instead of an
// effect: the current input, the mask field, beatClock with the resolution
// (over 2048, so it survives 8-bit targets) or the coordinates.
// Its Fail_After parameter makes target allocations fail after that many.

#include "ffgl/CFFGLPluginInfo.h"
#include "ffgl/ffglex/FFGLFBO.h"
#include "ffgl/ffglqs/ParamOption.h"
#include "ffgl/ffglqs/ParamRange.h"
#include "framework/FXBase.h"

namespace {

constexpr char kSource[] = R"(
void main() {
  vec2 uv = i_uv / maxUV;
  int show = int(Show + 0.5);
  if (show == 0) fragColor = srcPM(uv);
  else if (show == 1) fragColor = field(uv);
  else if (show == 2) fragColor = vec4(beatClock, resolution / 2048.0, 1.0);
  else fragColor = vec4(maxUV, uv);
}
)";

class FieldsEffect : public FXBase {
 public:
  FieldsEffect() {
    AddParam(ffglqs::ParamOption::Create("Show", {"Input", "Field", "Clock", "Coords"}, 0));
    AddParam(ffglqs::ParamRange::Create("Fail_After", -1.0f, {-1.0f, 100.0f}));
    // Its own Motion_Sens keeps motion reveal and the motion history off.
    AddParam(ffglqs::ParamRange::Create("Motion_Sens", 0.5f, {0.0f, 1.0f}));
    SetupEffect(kSource, 0, 0, 0);
  }

  FFResult Render(const ProcessOpenGLStruct& frame) override {
    ffglex::FailTargetInitialisationsAfter(static_cast<int>(GetParam("Fail_After")->GetValue()));
    const FFResult result = FXBase::Render(frame);
    ffglex::FailTargetInitialisationsAfter(-1);
    return result;
  }
};

FFResult CreateFields(CFFGLPlugin** instance) {
  *instance = new FieldsEffect();
  return FF_SUCCESS;
}

const CFFGLPluginInfo kInfo(CreateFields, "TFLD", "Test Fields", 2, 1, 1, 0, FF_EFFECT, "", "");

}  // namespace
