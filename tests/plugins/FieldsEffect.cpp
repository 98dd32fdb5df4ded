// A test plug-in on the framework that shows framework state instead of an
// effect: the current input, the mask field, beatClock with the resolution
// (over 2048, so it survives 8-bit targets), the displaced coordinates, the
// motion, physics and reveal fields, or a solid colour. (Its source must not
// name the body-velocity or spring functions, or it would not ride the body.) Its Fail_After
// parameter makes target allocations fail after that many, Fail_Links_After
// program links during its frames; for Hold_Links frames the driver's completion
// status reads "not finished" (counted down by each frame). With the environment
// variable FX_TEST_ALIAS_CONTEXTS set when an instance is made, every GL context
// is taken for one handle value, as a window system that reuses handle values. After each frame
// the Debris_S0 .. Debris_S3 and Debris_Atlas parameters hold the GL names of
// the debris stores the next frame reads, for tests to read and seed, and the
// Analysis_* parameters the GL names of the analysis results (0 for none).
// Built twice: with its own Motion_Sens (the framework's motion controls and
// passes stay off) and, with FIELDS_WITH_MOTION, without it.

#include <iterator>

#include "ffgl/CFFGLPluginInfo.h"
#include "ffgl/ffglex/FFGLFBO.h"
#include "ffgl/ffglex/GlContexts.h"
#include "ffgl/ffglex/SharedPrograms.h"
#include "ffgl/ffglqs/ParamOption.h"
#include "ffgl/ffglqs/ParamRange.h"
#include "framework/FXBase.h"
#include "platform/Platform.h"

namespace {

constexpr char kSource[] = R"(
void main() {
  vec2 uv = i_uv / maxUV;     // displaced: the effect rides the body
  vec2 still = fxUV0 / maxUV;  // not displaced
  int show = int(Show + 0.5);
  if (show == 0) fragColor = srcPM(uv);
  else if (show == 1) fragColor = field(still);
  else if (show == 2) fragColor = vec4(beatClock, resolution / 2048.0, 1.0);
  else if (show == 3) fragColor = vec4(maxUV, uv);
  else if (show == 4) fragColor = motionAt(still);
  else if (show == 5) fragColor = texture(physField, still);
  else if (show == 6) fragColor = texture(revealField, fxUV0);
  else fragColor = vec4(1.0, 0.0, 0.0, 1.0);
}
)";

constexpr const char* kStoreParams[] = {"Debris_S0", "Debris_S1", "Debris_S2", "Debris_S3", "Debris_Atlas"};
// In the order of FXBase::AnalysisTarget.
constexpr const char* kAnalysisParams[] = {"Analysis_Mask_Field",   "Analysis_Smoothed_Field", "Analysis_Motion_Field",
                                           "Analysis_Physics_Field", "Analysis_Spring_State",   "Analysis_Stabiliser",
                                           "Analysis_Reveal"};

class FieldsEffect : public FXBase {
 public:
  FieldsEffect() {
    ffglex::AliasContextHandlesForTesting(platform::GetEnv("FX_TEST_ALIAS_CONTEXTS").has_value());
    for (const char* name : kStoreParams) AddParam(ffglqs::ParamRange::Create(name, 0.0f, {0.0f, 1.0e7f}));
    for (const char* name : kAnalysisParams) AddParam(ffglqs::ParamRange::Create(name, 0.0f, {0.0f, 1.0e7f}));
    AddParam(ffglqs::ParamOption::Create(
        "Show", {"Input", "Field", "Clock", "Coords", "Motion", "Physics", "Reveal", "Solid"}, 0));
    AddParam(ffglqs::ParamRange::Create("Fail_After", -1.0f, {-1.0f, 100.0f}));
    AddParam(ffglqs::ParamRange::Create("Fail_Links_After", -1.0f, {-1.0f, 100.0f}));
    AddParam(ffglqs::ParamRange::Create("Hold_Links", 0.0f, {0.0f, 100.0f}));
#ifndef FIELDS_WITH_MOTION
    AddParam(ffglqs::ParamRange::Create("Motion_Sens", 0.5f, {0.0f, 1.0f}));
#endif
    SetupEffect(kSource, 0, 0, 0);
  }

  FFResult Render(const ProcessOpenGLStruct& frame) override {
    ffglex::FailTargetInitialisationsAfter(static_cast<int>(GetParam("Fail_After")->GetValue()));
    ffglex::FailLinksAfter(static_cast<int>(GetParam("Fail_Links_After")->GetValue()));
    const auto holdLinks = GetParam("Hold_Links");
    ffglex::HoldLinksUnfinished(holdLinks->GetValue() > 0.0f);
    const FFResult result = FXBase::Render(frame);
    ffglex::FailTargetInitialisationsAfter(-1);
    ffglex::FailLinksAfter(-1);
    ffglex::HoldLinksUnfinished(false);
    if (holdLinks->GetValue() > 0.0f) holdLinks->SetValue(holdLinks->GetValue() - 1.0f);
    const debris::Store stores[] = {debris::kState0, debris::kState1, debris::kState2, debris::kState3,
                                    debris::kAtlas};
    for (const debris::Store store : stores)
      GetParam(kStoreParams[store])->SetValue(static_cast<float>(Debris().CurrentTexture(store)));
    for (int target = 0; target < static_cast<int>(std::size(kAnalysisParams)); ++target)
      GetParam(kAnalysisParams[target])
          ->SetValue(static_cast<float>(AnalysisTexture(static_cast<AnalysisTarget>(target))));
    return result;
  }
};

FFResult CreateFields(CFFGLPlugin** instance) {
  *instance = new FieldsEffect();
  return FF_SUCCESS;
}

const CFFGLPluginInfo kInfo(CreateFields, "TFLD", "Test Fields", 2, 1, 1, 0, FF_EFFECT, "", "");

}  // namespace
