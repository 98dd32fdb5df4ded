/*
 * Sets up an effect with history, pre and state passes, whose number of past frames the
 * environment can change.
 */
#include "plugins/EchoProbeEffect.h"

#include <string>

#include "echo_probe.glsl.h"
#include "ffgl/ffglqs/ParamRange.h"
#include "platform/Platform.h"

namespace {

// Read at construction, so the variable must be set before the instance is made. Unset or empty
// gives 4; text without a leading number makes std::stoi throw.
int PastFrames() {
  const auto frames = platform::GetEnv("FXTEST_ECHO_FRAMES");
  return frames && !frames->empty() ? std::stoi(*frames) : 4;
}

}  // namespace

EchoProbeEffect::EchoProbeEffect() {
  AddParam(ffglqs::ParamRange::Create("Delay", 0.1f, {-1.0f, 2.0f}));
  AddParam(ffglqs::ParamRange::Create("Motion_Sens", 0.5f, {0.0f, 1.0f}));  // no motion passes
  EnableHistory({PastFrames(), 0.5f, 0.1f});
  EnablePre({0.5f, 0, 0, 4096});
  EnableState({0.75f, 1});
  SetupEffect(effect_glsl::echo_probe, 0, 0, 0);
}
