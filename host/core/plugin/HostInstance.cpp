/*
 * Drives one plug-in instance through its life by sending FFGL calls to the host's library, with
 * the pointer that INSTANTIATE_GL answered passed along as id_ to say which instance is meant.
 * Construction, Resize and Process set the GL state before they call; ProcessRaw and the parameter
 * calls leave it alone. Numbers and texts share SET_PARAMETER and GET_PARAMETER and differ in the
 * FFMixed member that carries them. A plug-in's refusal to instantiate throws, while later
 * refusals come back as a result or an empty answer.
 */
#include "host/core/plugin/HostInstance.h"

#include <algorithm>
#include <cmath>

#include "host/core/base/HostError.h"
#include "host/core/plugin/PluginLog.h"

namespace fxhost {

HostInstance::HostInstance(const PluginHost& host, const FFGLViewportStruct& viewport, GLuint framebuffer,
                           const HostLeftovers& leftovers)
    : host_(host), viewport_(viewport), leftovers_(leftovers) {
  SetDefaultGlState({framebuffer, viewport, leftovers_});
  // Must be taken before the call, so that the failure message covers what was logged from here
  // on.
  const std::size_t logMark = PluginLogMark();
  const FFMixed result = host_.Library().CallPointer(FF_INSTANTIATE_GL, &viewport_);
  // A constructor that throws gets no destructor call, so a refused instance is never sent
  // DEINSTANTIATE_GL.
  if (IsFailPointer(result)) throw HostError(CallFailedSince("INSTANTIATE_GL", logMark));
  id_ = result.PointerValue;
}

HostInstance::~HostInstance() { Destroy(); }

FFResult HostInstance::Destroy() {
  if (!id_) return FF_SUCCESS;
  const FFResult result = host_.Library().Call(FF_DEINSTANTIATE_GL, 0, id_).UIntValue;
  // Cleared whatever the plug-in answered, so a failed DEINSTANTIATE_GL is not tried again by the
  // destructor.
  id_ = nullptr;
  return result;
}

FFResult HostInstance::SetParam(FFUInt32 index, float value) {
  SetParameterStruct request{};
  request.ParameterNumber = index;
  // The float travels as its bit pattern, not converted to an integer: 1.0 goes as 0x3F800000.
  // GetParam turns the bits back.
  request.NewParameterValue.UIntValue = FloatBits(value);
  return host_.Library().CallPointer(FF_SET_PARAMETER, &request, id_).UIntValue;
}

FFResult HostInstance::SetParam(const std::string& name, float value) {
  return SetParam(host_.ParameterIndex(name), value);
}

FFUInt32 HostInstance::GetParamBits(FFUInt32 index) const {
  return host_.Library().Call(FF_GET_PARAMETER, index, id_).UIntValue;
}

float HostInstance::GetParam(FFUInt32 index) const { return BitsToFloat(GetParamBits(index)); }

FFResult HostInstance::SetParamText(FFUInt32 index, const char* text) {
  SetParameterStruct request{};
  request.ParameterNumber = index;
  request.NewParameterValue.PointerValue = const_cast<char*>(text);
  return host_.Library().CallPointer(FF_SET_PARAMETER, &request, id_).UIntValue;
}

std::optional<std::string> HostInstance::GetParamText(FFUInt32 index) const {
  const FFMixed result = host_.Library().Call(FF_GET_PARAMETER, index, id_);
  if (IsFailPointer(result)) return std::nullopt;
  // Copies the characters, so the answer does not depend on how long the plug-in keeps its buffer.
  return std::string(static_cast<const char*>(result.PointerValue));
}

std::optional<std::string> HostInstance::ParamDisplay(FFUInt32 index) const {
  const FFMixed result = host_.Library().Call(FF_GET_PARAMETER_DISPLAY, index, id_);
  if (IsFailPointer(result)) return std::nullopt;
  return std::string(static_cast<const char*>(result.PointerValue));
}

bool HostInstance::ParameterVisible(FFUInt32 index) const {
  return host_.Library().Call(FF_GET_PARAMETER_VISIBILITY, index, id_).UIntValue != FF_FALSE;
}

std::vector<ParamEventStruct> HostInstance::ParamEvents() {
  // Asks twice: without a buffer to learn the count, then with room for that many. A failure of
  // either call looks the same to the caller as no events.
  GetParamEventsStruct request{0, nullptr};
  if (host_.Library().CallPointer(FF_GET_PARAMETER_EVENTS, &request, id_).UIntValue != FF_SUCCESS) return {};
  std::vector<ParamEventStruct> events(request.numEvents);
  if (events.empty()) return events;
  request.events = events.data();
  if (host_.Library().CallPointer(FF_GET_PARAMETER_EVENTS, &request, id_).UIntValue != FF_SUCCESS) return {};
  // Can only shrink the list: with room for 5, an answer of 3 keeps 3 and an answer of 7 still
  // keeps 5.
  events.resize(std::min<std::size_t>(events.size(), request.numEvents));
  return events;
}

FFResult HostInstance::SetTime(double seconds) {
  return host_.Library().CallPointer(FF_SET_TIME, &seconds, id_).UIntValue;
}

FFResult HostInstance::SetBeat(float bpm, float barPhase) {
  SetBeatinfoStruct beat{bpm, barPhase};
  return host_.Library().CallPointer(FF_SET_BEATINFO, &beat, id_).UIntValue;
}

FFResult HostInstance::Resize(const FFGLViewportStruct& viewport, GLuint framebuffer) {
  SetDefaultGlState({framebuffer, viewport, leftovers_});
  FFGLViewportStruct request = viewport;
  const FFResult result = host_.Library().CallPointer(FF_RESIZE, &request, id_).UIntValue;
  // After a refused resize the old viewport stays, and Process goes on drawing with it.
  if (result == FF_SUCCESS) viewport_ = viewport;
  return result;
}

FFResult HostInstance::Process(const std::vector<const InputTexture*>& inputs,
                               const HostFramebuffer& target) {
  std::vector<FFGLTextureStruct> structs;
  // Needed for more than speed: `pointers` holds addresses inside `structs`, and growth would move
  // the elements and leave those dangling. Inputs {A, nullptr, B} give two structs but three
  // pointers, so the inputs keep their positions.
  structs.reserve(inputs.size());
  std::vector<const FFGLTextureStruct*> pointers;
  for (const InputTexture* input : inputs) {
    if (input) structs.push_back(input->Struct());
    pointers.push_back(input ? &structs.back() : nullptr);
  }
  SetDefaultGlState({target.Name(), viewport_, leftovers_});
  return ProcessRaw(pointers, target.Name());
}

FFResult HostInstance::Frame(double seconds, double bpm, const InputTexture& input, const HostFramebuffer& target) {
  if (const FFResult r = SetTime(seconds); r != FF_SUCCESS) return r;
  // Four beats to the bar: 3 seconds at 120 bpm are 6 beats or 1.5 bars, a phase of 0.5. Taking
  // the floor rather than cutting off the decimals keeps the phase from going negative before time
  // zero: -0.25 bars give 0.75.
  const double bars = seconds * bpm / 60.0 / 4.0;
  if (const FFResult r = SetBeat(static_cast<float>(bpm), static_cast<float>(bars - std::floor(bars)));
      r != FF_SUCCESS)
    return r;
  return Process({&input}, target);
}

FFResult HostInstance::ProcessRaw(const std::vector<const FFGLTextureStruct*>& inputs,
                                  GLuint hostFramebuffer) {
  ProcessOpenGLStruct request{};
  request.numInputTextures = static_cast<FFUInt32>(inputs.size());
  // The cast only removes const to fit the FFGL struct. The array belongs to the caller and has to
  // live until the call returns.
  request.inputTextures = inputs.empty() ? nullptr : const_cast<FFGLTextureStruct**>(inputs.data());
  request.HostFBO = hostFramebuffer;
  return host_.Library().CallPointer(FF_PROCESS_OPENGL, &request, id_).UIntValue;
}

void Require(FFResult result, const std::string& what) {
  if (result != FF_SUCCESS) throw HostError(what + " answered FF_FAIL");
}

}  // namespace fxhost
