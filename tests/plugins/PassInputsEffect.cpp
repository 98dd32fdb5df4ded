/*
 * Sets up two probe parameters, a pre pass and a memory pass around one shader source, leaving all
 * drawing to the framework.
 */
#include "plugins/PassInputsEffect.h"

#include "ffgl/ffglqs/ParamOption.h"
#include "ffgl/ffglqs/ParamRange.h"
#include "pass_inputs.glsl.h"

PassInputsEffect::PassInputsEffect() {
  AddParam(ffglqs::ParamRange::Create("Probe_Level", 0.5f, {0.0f, 4.0f}));
  AddParam(ffglqs::ParamOption::Create("Probe_Pick", {"First", "Second", "Third"}, 0));
  AddParam(ffglqs::ParamRange::Create("Motion_Sens", 0.5f, {0.0f, 1.0f}));  // no motion passes
  // 3 by 1 texels: one for each group of values.
  EnablePre({1.0f, 3, 1, 4096});
  EnableState({0.25f, 1});
  SetupEffect(effect_glsl::pass_inputs, 0, 0, 2);
}
