#include "ffgl/Dispatch.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "ffgl/CFFGLPluginInfo.h"
#include "ffgl/InstanceRegistry.h"
#include "ffgl/Thumbnail.h"
#include "ffgl/ffglex/FFGLExtensions.h"
#include "ffgl/ffglex/FFGLLog.h"
#include "ffgl/ffglex/GlNames.h"
#include "ffgl/ffglex/LibraryUnload.h"
#include "ffgl/ffglex/ScopedHostState.h"

namespace ffgl {
namespace {

// Larger viewports or textures than this are not something a host can mean.
constexpr FFUInt32 kMaxDimension = 16384;

using Description = std::shared_ptr<CFFGLPlugin>;

struct LibraryState {
  InstanceRegistry instances;
  std::mutex descriptionMutex;  // hosts query from any thread
  Description description;      // answers queries, never rendered
  // The description FF_DEINITIALISE let go, kept until the next one: a host
  // thread may still read a name or default text it handed out.
  Description retired;

  LibraryState() = default;
  LibraryState(const LibraryState&) = delete;
  LibraryState& operator=(const LibraryState&) = delete;
  // The library is being unloaded, possibly with instances the host never
  // released, on any thread and with any context current (or none): they are
  // released without a GL call, their names forgotten.
  ~LibraryState() {
    ffglex::MarkLibraryUnloading();
    const ffglex::ScopedForgetGlNames forget(true);
    instances.RemoveAll();
    description.reset();
    retired.reset();
  }
};

LibraryState& State() {
  static LibraryState state;
  return state;
}

std::atomic<bool> announcingCalls{false};

// Where a call in flight holds what it works on (see AnnounceCallsInFlightForTesting).
void Announce(FFUInt32 code) {
  if (announcingCalls.load(std::memory_order_relaxed)) ffglex::Log("in flight: " + std::to_string(code));
}

FFMixed Result(FFUInt32 value) {
  FFMixed result{};
  result.PointerValue = nullptr;
  result.UIntValue = value;
  return result;
}

FFMixed Pointer(const void* pointer) {
  FFMixed result{};
  result.PointerValue = const_cast<void*>(pointer);
  return result;
}

FFMixed FailPointer() {
  FFMixed result{};
  result.PointerValue = reinterpret_cast<void*>(FF_FAIL_POINTER);
  return result;
}

FFMixed FloatResult(float value) { return Result(FloatBits(value)); }

// A zero viewport is tolerated (the frame works from the GL viewport); sizes
// no host can mean are refused.
bool IsUsableViewport(const FFGLViewportStruct& viewport) {
  return viewport.width <= kMaxDimension && viewport.height <= kMaxDimension;
}

Description FindDescription() {
  LibraryState& state = State();
  const std::lock_guard<std::mutex> lock(state.descriptionMutex);
  return state.description;
}

// Made on first use, outside the lock (the plug-in's constructor is its own code).
Description DescriptionInstance() {
  if (Description found = FindDescription()) return found;
  const CFFGLPluginInfo* info = CFFGLPluginInfo::Registered();
  CFFGLPlugin* created = nullptr;
  if (!info || info->CreateInstance(&created) != FF_SUCCESS || !created) return nullptr;
  Description made(created);
  LibraryState& state = State();
  const std::lock_guard<std::mutex> lock(state.descriptionMutex);
  if (!state.description) state.description = std::move(made);
  return state.description;  // another thread's, if it was quicker; ours goes after the lock
}

// What a parameter query reads, held for the length of the call.
struct Held {
  std::shared_ptr<const void> owner;
  CFFGLPlugin* plugin = nullptr;
};

// For calls a host may make with or without an instance: NULL means the
// description instance, anything else must be a live instance.
Held InstanceOrDescription(void* id, FFUInt32 code) {
  Held held;
  if (id) {
    InstanceHandle instance = State().instances.Find(id);
    if (instance && !instance->Released()) held = {instance, &instance->Plugin()};
  } else if (Description description = DescriptionInstance()) {
    held = {description, description.get()};
  }
  if (held.plugin) Announce(code);
  return held;
}

// A parameter of the description, held for the length of the call.
struct DescribedParamInfo {
  Held held;
  const ParamInfo* param = nullptr;
  explicit operator bool() const { return param != nullptr; }
  const ParamInfo* operator->() const { return param; }
};

DescribedParamInfo DescribedParam(FFUInt32 index, FFUInt32 code) {
  Held held = InstanceOrDescription(nullptr, code);
  const ParamInfo* param = held.plugin ? held.plugin->GetParamInfo(index) : nullptr;
  return {std::move(held), param};
}

// Copies text into a host buffer of max chars; the terminator only if it fits.
void WriteHostString(const GetStringStruct& request, const std::string& text) {
  const std::size_t count = std::min<std::size_t>(text.size() + 1, request.MaxToWrite);
  std::memcpy(request.Address, text.c_str(), count);
}

FFMixed GetParamString(FFUInt32 code, FFMixed input, void* id, bool displayName) {
  auto* request = static_cast<GetStringStruct*>(input.PointerValue);
  const Held instance = InstanceOrDescription(id, code);
  if (!request || !request->Address || !instance.plugin) return Result(FF_FAIL);
  const ParamInfo* param = instance.plugin->GetParamInfo(request->ParameterNumber);
  if (!param) return Result(FF_FAIL);
  WriteHostString(*request, displayName ? param->displayName : param->group);
  return Result(FF_SUCCESS);
}

// An option parameter's element, held for the length of the call (null when none).
struct HeldElement {
  Held held;
  const ParamElementInfo* element = nullptr;
};

HeldElement FindElement(FFUInt32 code, FFMixed input, void* id) {
  auto* request = static_cast<GetParameterElementNameStruct*>(input.PointerValue);
  Held instance = InstanceOrDescription(id, code);
  if (!request || !instance.plugin) return {};
  const ParamInfo* param = instance.plugin->GetParamInfo(request->ParameterNumber);
  if (!param || request->ElementNumber >= param->elements.size()) return {};
  return {std::move(instance), &param->elements[request->ElementNumber]};
}

FFMixed Instantiate(FFMixed input) {
  const auto* viewport = static_cast<const FFGLViewportStruct*>(input.PointerValue);
  const CFFGLPluginInfo* info = CFFGLPluginInfo::Registered();
  const Description description = DescriptionInstance();
  if (!viewport || !info || !description || !IsUsableViewport(*viewport)) return FailPointer();
  const FFGLViewportStruct copied = *viewport;

  CFFGLPlugin* created = nullptr;
  if (info->CreateInstance(&created) != FF_SUCCESS || !created) return FailPointer();
  std::unique_ptr<CFFGLPlugin> instance(created);

  for (FFUInt32 i = 0; i < instance->GetNumParams(); ++i) {
    const ParamInfo* described = description->GetParamInfo(i);
    if (!described) return FailPointer();
    const FFResult set = CarriesText(described->type)
                             ? instance->SetTextParameter(i, described->defaultText.c_str())
                             : instance->SetFloatParameter(i, described->defaultValue);
    if (set != FF_SUCCESS) return FailPointer();
  }
  if (instance->InitGL(copied) != FF_SUCCESS) {
    // The failed initialisation has already released; releasing again must be
    // harmless, and leaves nothing behind whatever the plug-in did.
    instance->DeInitGL();
    return FailPointer();
  }
  auto live = std::make_shared<LiveInstance>(std::move(instance));
  const void* id = live->Id();
  State().instances.Add(std::move(live));
  return Pointer(id);
}

FFMixed InstanceCall(FFUInt32 code, FFMixed input, LiveInstance& live) {
  CFFGLPlugin& instance = live.Plugin();
  switch (code) {
    case FF_DEINSTANTIATE_GL:
      if (!live.Release()) return Result(FF_FAIL);
      State().instances.Remove(live.Id());
      return Result(FF_SUCCESS);

    case FF_PROCESS_OPENGL: {
      const auto* frame = static_cast<const ProcessOpenGLStruct*>(input.PointerValue);
      if (!frame || (frame->numInputTextures > 0 && !frame->inputTextures)) return Result(FF_FAIL);
      return Result(instance.ProcessOpenGL(*frame));
    }

    case FF_SET_PARAMETER: {
      const auto* set = static_cast<const SetParameterStruct*>(input.PointerValue);
      if (!set) return Result(FF_FAIL);
      const ParamInfo* param = instance.GetParamInfo(set->ParameterNumber);
      if (param && CarriesText(param->type))
        return Result(instance.SetTextParameter(set->ParameterNumber,
                                                static_cast<const char*>(set->NewParameterValue.PointerValue)));
      const float value = BitsToFloat(set->NewParameterValue.UIntValue);
      // Non-finite values would reach every shader; the parameter keeps its value.
      if (!std::isfinite(value)) return Result(FF_FAIL);
      return Result(instance.SetFloatParameter(set->ParameterNumber, value));
    }

    case FF_GET_PARAMETER: {
      const ParamInfo* param = instance.GetParamInfo(input.UIntValue);
      if (!param) return Result(FF_FAIL);
      if (CarriesText(param->type)) return Pointer(instance.GetTextParameter(input.UIntValue));
      return FloatResult(instance.GetFloatParameter(input.UIntValue));
    }

    case FF_GET_PARAMETER_DISPLAY: {
      if (!instance.GetParamInfo(input.UIntValue)) return FailPointer();
      return Pointer(instance.KeepDisplayText(instance.GetParameterDisplay(input.UIntValue)));
    }

    case FF_SET_TIME: {
      const auto* seconds = static_cast<const double*>(input.PointerValue);
      if (!seconds || !std::isfinite(*seconds)) return Result(FF_FAIL);
      instance.SetTime(*seconds);
      return Result(FF_SUCCESS);
    }

    case FF_SET_BEATINFO: {
      const auto* beat = static_cast<const SetBeatinfoStruct*>(input.PointerValue);
      if (!beat || !std::isfinite(beat->bpm) || !std::isfinite(beat->barPhase)) return Result(FF_FAIL);
      instance.SetBeatInfo(beat->bpm, beat->barPhase);
      return Result(FF_SUCCESS);
    }

    case FF_RESIZE: {
      const auto* viewport = static_cast<const FFGLViewportStruct*>(input.PointerValue);
      if (!viewport || !IsUsableViewport(*viewport)) return Result(FF_FAIL);
      instance.Resize(*viewport);
      return Result(FF_SUCCESS);
    }

    case FF_SET_HOSTINFO: {
      const auto* host = static_cast<const SetHostinfoStruct*>(input.PointerValue);
      if (!host) return Result(FF_FAIL);
      instance.SetHostInfo(host->name, host->version);
      return Result(FF_SUCCESS);
    }

    case FF_SET_SAMPLERATE:
      instance.SetSampleRate(input.UIntValue);
      return Result(FF_SUCCESS);

    case FF_GET_INPUT_STATUS:
      if (input.UIntValue >= instance.GetMaxInputs()) return Result(FF_FAIL);
      return Result(1);

    case FF_GET_PARAMETER_EVENTS: {
      auto* events = static_cast<GetParamEventsStruct*>(input.PointerValue);
      if (!events) return Result(FF_FAIL);
      events->numEvents = instance.TakeParameterEvents(events->events, events->numEvents);
      return Result(FF_SUCCESS);
    }

    case FF_CONNECT:
    case FF_DISCONNECT:
      return Result(FF_SUCCESS);

    default:  // ENABLE_PLUGIN_CAP: top-left orientation is not supported either
      return Result(FF_FAIL);
  }
}

FFMixed GlobalCall(FFUInt32 code, FFMixed input, void* id) {
  const CFFGLPluginInfo* info = CFFGLPluginInfo::Registered();
  switch (code) {
    case FF_GET_INFO:
      return info ? Pointer(info->GetPluginInfo()) : Pointer(nullptr);

    case FF_GET_EXTENDED_INFO:
      return info ? Pointer(info->GetPluginExtendedInfo()) : Pointer(nullptr);

    case FF_INITIALISE_V2:
      return Result(info ? FF_SUCCESS : FF_FAIL);

    case FF_DEINITIALISE: {
      // The host is about to unload: no thread of ours may outlive this call's
      // return, as nothing may wait for one during the unload.
      for (const InstanceHandle& instance : State().instances.All()) {
        const std::lock_guard<std::mutex> turn(instance->GlCalls());
        if (!instance->Released()) instance->Plugin().StopBackgroundWork();
      }
      ffglex::WaitForThreadsLetGo();
      LibraryState& state = State();
      Description gone;  // destroyed after the lock is let go
      {
        const std::lock_guard<std::mutex> lock(state.descriptionMutex);
        gone = std::exchange(state.retired, std::move(state.description));
      }
      return Result(FF_SUCCESS);
    }

    case FF_INSTANTIATE_GL: {
      if (!ffglex::InitGLExtensions()) return FailPointer();
      ffglex::ScopedHostState hostState;
      return Instantiate(input);
    }

    case FF_GET_NUM_PARAMETERS: {
      const Description description = DescriptionInstance();
      return description ? Result(description->GetNumParams()) : Result(FF_FAIL);
    }

    case FF_GET_PARAMETER_NAME: {
      const DescribedParamInfo param = DescribedParam(input.UIntValue, code);
      return param ? Pointer(param->name.c_str()) : Pointer(nullptr);
    }

    case FF_GET_PARAMETER_DEFAULT: {
      const DescribedParamInfo param = DescribedParam(input.UIntValue, code);
      if (!param) return Result(FF_FAIL);
      return CarriesText(param->type) ? Pointer(param->defaultText.c_str()) : FloatResult(param->defaultValue);
    }

    case FF_GET_NUM_FILE_PARAMETER_EXTENSIONS: {
      const DescribedParamInfo param = DescribedParam(input.UIntValue, code);
      return param ? Result(static_cast<FFUInt32>(param->fileExtensions.size())) : Result(FF_FAIL);
    }

    case FF_GET_FILE_PARAMETER_EXTENSION: {
      const auto* request = static_cast<const GetFileParamExtensionStruct*>(input.PointerValue);
      const DescribedParamInfo param = request ? DescribedParam(request->ParameterNumber, code) : DescribedParamInfo{};
      if (!param || request->ExtensionNumber >= param->fileExtensions.size()) return Pointer(nullptr);
      return Pointer(param->fileExtensions[request->ExtensionNumber].c_str());
    }

    case FF_GET_PARAMETER_TYPE: {
      const DescribedParamInfo param = DescribedParam(input.UIntValue, code);
      return param ? Result(param->type) : Result(FF_FAIL);
    }

    case FF_GET_PARAMETER_USAGE:
      return DescribedParam(input.UIntValue, code) ? Result(0) : Result(FF_FAIL);

    case FF_GET_RANGE: {
      auto* request = static_cast<GetRangeStruct*>(input.PointerValue);
      const DescribedParamInfo param = request ? DescribedParam(request->parameterNumber, code) : DescribedParamInfo{};
      if (!param) return Result(FF_FAIL);
      request->range = param->range;
      return Result(FF_SUCCESS);
    }

    case FF_GET_PARAMETER_VISIBILITY: {
      const Held instance = InstanceOrDescription(id, code);
      const ParamInfo* param = instance.plugin ? instance.plugin->GetParamInfo(input.UIntValue) : nullptr;
      return param ? Result(instance.plugin->ParameterVisible(input.UIntValue) ? 1 : 0) : Result(FF_FAIL);
    }

    case FF_GET_NUM_PARAMETER_ELEMENTS: {
      const Held instance = InstanceOrDescription(id, code);
      const ParamInfo* param = instance.plugin ? instance.plugin->GetParamInfo(input.UIntValue) : nullptr;
      return param ? Result(static_cast<FFUInt32>(param->elements.size())) : Result(FF_FAIL);
    }

    case FF_GET_PARAMETER_ELEMENT_NAME: {
      const HeldElement found = FindElement(code, input, id);
      return found.element ? Pointer(found.element->name.c_str()) : Pointer(nullptr);
    }

    case FF_GET_PARAMETER_ELEMENT_VALUE: {
      const HeldElement found = FindElement(code, input, id);
      return found.element ? FloatResult(found.element->value) : Result(FF_FAIL);
    }

    case FF_GET_PARAM_GROUP:
      return GetParamString(code, input, id, false);

    case FF_GET_PARAM_DISPLAY_NAME:
      return GetParamString(code, input, id, true);

    case FF_GET_PLUGIN_CAPS: {
      const Description description = DescriptionInstance();
      if (!description) return Result(FF_FALSE);
      switch (input.UIntValue) {
        case FF_CAP_SET_TIME: return Result(FF_TRUE);
        case FF_CAP_MINIMUM_INPUT_FRAMES: return Result(description->GetMinInputs());
        case FF_CAP_MAXIMUM_INPUT_FRAMES: return Result(description->GetMaxInputs());
        case FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION:
          return Result(description->IsTopLeftTextureOrientationSupported() ? FF_TRUE : FF_FALSE);
        default: return Result(FF_FALSE);
      }
    }

    case FF_GET_PLUGIN_SHORT_NAME:
      return Pointer(nullptr);  // no short name

    case FF_GET_THUMBNAIL:
      return Result(AnswerThumbnail(static_cast<GetThumbnailStruct*>(input.PointerValue)));

    case FF_GET_NUM_OPTION_SEPARATORS:
      return Result(0);

    default:
      return Result(FF_FAIL);
  }
}

bool IsInstanceCall(FFUInt32 code) {
  switch (code) {
    case FF_DEINSTANTIATE_GL: case FF_PROCESS_OPENGL: case FF_SET_PARAMETER:
    case FF_GET_PARAMETER: case FF_GET_PARAMETER_DISPLAY: case FF_SET_TIME:
    case FF_SET_BEATINFO: case FF_RESIZE: case FF_SET_HOSTINFO: case FF_SET_SAMPLERATE:
    case FF_GET_INPUT_STATUS: case FF_GET_PARAMETER_EVENTS: case FF_CONNECT:
    case FF_DISCONNECT: case FF_ENABLE_PLUGIN_CAP: case FF_SET_PARAMETER_ELEMENT_VALUE:
      return true;
    default:
      return false;
  }
}

// Calls made with the host's GL context current, after which the host expects
// its GL state back.
bool IsGLCall(FFUInt32 code) {
  return code == FF_PROCESS_OPENGL || code == FF_DEINSTANTIATE_GL || code == FF_RESIZE;
}

FFMixed FailFor(FFUInt32 code) {
  return code == FF_GET_PARAMETER_DISPLAY || code == FF_INSTANTIATE_GL ? FailPointer()
                                                                        : Result(FF_FAIL);
}

// A GL call refused for its instance id still hands the host its GL state back as
// the contract says, a texture the host left bound unbound. Before any instance
// loaded the GL entry points the plug-in has touched no GL state and needs no GL
// at all (the host may not even have a context current yet).
FFMixed RefuseInstanceCall(FFUInt32 code) {
  if (IsGLCall(code) && ffglex::GLExtensionsLoaded()) {
    ffglex::ScopedHostState restoredOnExit;
  }
  return FailFor(code);
}

}  // namespace

FFMixed Dispatch(FFUInt32 functionCode, FFMixed input, void* instanceID) {
  try {
    if (!IsInstanceCall(functionCode)) return GlobalCall(functionCode, input, instanceID);
    // Held until this call returns, whoever releases the instance meanwhile.
    const InstanceHandle instance = State().instances.Find(instanceID);
    if (!instance) return RefuseInstanceCall(functionCode);
    Announce(functionCode);
    if (!IsGLCall(functionCode)) {
      if (instance->Released()) return FailFor(functionCode);
      return InstanceCall(functionCode, input, *instance);
    }
    const std::lock_guard<std::mutex> turn(instance->GlCalls());
    if (instance->Released()) return RefuseInstanceCall(functionCode);
    // Released outside its context: no GL call at all, not even to save and
    // restore state, as it would land in another context (or in none).
    if (functionCode == FF_DEINSTANTIATE_GL && !instance->Plugin().InOwnGlContext())
      return InstanceCall(functionCode, input, *instance);
    ffglex::ScopedHostState hostState;
    instance->Plugin().RecordHostTarget(hostState.Target());
    return InstanceCall(functionCode, input, *instance);
  } catch (...) {
    // Nothing may unwind into the host.
    return FailFor(functionCode);
  }
}

void StoreLogCallback(FFLogCallback callback) { ffglex::SetHostLog(callback); }

const char* ParameterRulesText() {
  // Made once from the description and kept while the library is loaded.
  static const std::string text = [] {
    const Description description = DescriptionInstance();
    return FormatParameterRules(description ? description->ParameterRules() : std::vector<ParameterRule>{});
  }();
  return text.c_str();
}

void AnnounceCallsInFlightForTesting(bool on) { announcingCalls = on; }

}  // namespace ffgl
