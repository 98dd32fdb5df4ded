/*
 * The constructor declares the parameters and optional passes before handing over the shader; each
 * frame then runs the framework's Render under an allocation limit read from Fail_After.
 */
#include "plugins/OptionalPassesEffect.h"

#include "ffgl/ffglex/FFGLFBO.h"
#include "ffgl/ffglqs/ParamRange.h"
#include "optional_passes.glsl.h"

OptionalPassesEffect::OptionalPassesEffect() {
  AddParam(ffglqs::ParamRange::Create("Fail_After", -1.0f, {-1.0f, 100.0f}));
  AddParam(ffglqs::ParamRange::Create("Motion_Sens", 0.5f, {0.0f, 1.0f}));  // no motion passes
  AddParam(ffglqs::ParamRange::Create("Delay", 0.1f, {0.0f, 10.0f}));  // the capture interval
  EnableHistory({2, 0.5f, 0.1f});
  EnablePre();
  EnableState({1.0f, 3});
  SetupEffect(effect_glsl::optional_passes, 0, 0, 0);
}

FFResult OptionalPassesEffect::Render(const ProcessOpenGLStruct& frame) {
  ffglex::FailTargetInitialisationsAfter(static_cast<int>(GetParam("Fail_After")->GetValue()));
  const FFResult result = FXBase::Render(frame);
  // The limit is held outside this object, so it is lifted here; otherwise it would still apply to
  // targets allocated after this frame.
  ffglex::FailTargetInitialisationsAfter(-1);
  return result;
}
