// Calls a careless host makes: the plug-in answers FF_FAIL and neither crashes nor draws.

#include <cmath>
#include <limits>

#include "host/check/CheckSupport.h"

namespace fxhost {
namespace {

constexpr FFGLViewportStruct kZeroViewport{0, 0, 0, 0};
constexpr FFGLViewportStruct kAbsurdViewport{0, 0, 100000, 100000};

// PROCESS_OPENGL with these inputs must fail without drawing or leaking GL state.
void ExpectRefusedFrame(Stage& stage, HostInstance& instance, const std::vector<const FFGLTextureStruct*>& inputs,
                        const std::string& what, Failures& failures) {
  // The marker goes in before the call so that a drawn pixel shows up afterwards. The host's state
  // is set last, so that what ExpectGlState finds is the plug-in's doing.
  stage.ClearToMarker();
  SetDefaultGlState(stage.Expected());
  ExpectResult(failures, instance.ProcessRaw(inputs, stage.Target().Name()), FF_FAIL, what);
  stage.ExpectUntouched(failures, what);
  stage.ExpectGlState(failures, what);
}

GLuint NameThatIsNotATexture() {
  // Counts up from 1000 to the first name GL does not know as a texture: if 1000 and 1001 are
  // taken, the answer is 1002.
  GLuint name = 1000;
  while (glIsTexture(name)) ++name;
  return name;
}

// A host that left a texture bound on unit 0, as some do before a GL call.
void EnterWithTextureBound(Stage& stage) {
  SetDefaultGlState(stage.Expected());
  // Bound after the defaults are set, so that this texture is the one thing that departs from
  // them.
  glBindTexture(GL_TEXTURE_2D, stage.Input().Name());
}

// Each instance call, made with `id`, must answer FF_FAIL (or no pointer); the
// refused GL calls must still hand the host the GL state the contract gives.
void ExpectInstanceCallsRefused(const CheckContext& c, Stage& stage, void* id, const std::string& label,
                                Failures& failures) {
  const PluginLibrary& lib = c.library;
  // The label starts with a space, so a failure reads "SET_PARAMETER with a NULL id".
  auto expectFail = [&](FFResult result, const char* call) { ExpectResult(failures, result, FF_FAIL, call + label); };

  SetParameterStruct set{};
  // Parameter 0 gets its own default, a value it has to accept, so that the id is the only reason
  // to refuse the call. A plug-in without parameters gets the bits of 0.0.
  set.NewParameterValue.UIntValue = FloatBits(c.host.ParameterCount() ? c.host.Parameters()[0].defaultValue : 0.0f);
  expectFail(lib.CallPointer(FF_SET_PARAMETER, &set, id).UIntValue, "SET_PARAMETER");
  expectFail(lib.Call(FF_GET_PARAMETER, 0, id).UIntValue, "GET_PARAMETER");
  // This call answers with a pointer rather than a result code, hence the different test for
  // failure.
  ExpectFailPointer(failures, lib.Call(FF_GET_PARAMETER_DISPLAY, 0, id), "GET_PARAMETER_DISPLAY" + label);
  expectFail(lib.Call(FF_GET_INPUT_STATUS, 0, id).UIntValue, "GET_INPUT_STATUS");
  // A finite, ordinary time, because CheckNonFiniteValues expects NaN and infinity to be refused
  // even with a good id.
  double time = 1.0;
  expectFail(lib.CallPointer(FF_SET_TIME, &time, id).UIntValue, "SET_TIME");
  SetBeatinfoStruct beat{120.0f, 0.0f};
  expectFail(lib.CallPointer(FF_SET_BEATINFO, &beat, id).UIntValue, "SET_BEATINFO");
  GetParamEventsStruct events{0, nullptr};
  expectFail(lib.CallPointer(FF_GET_PARAMETER_EVENTS, &events, id).UIntValue, "GET_PARAMETER_EVENTS");

  // The host's state is put in place again before each of the three GL calls, so that a state one
  // of them spoils is not blamed on the next.
  EnterWithTextureBound(stage);
  FFGLViewportStruct viewport = stage.Viewport();
  expectFail(lib.CallPointer(FF_RESIZE, &viewport, id).UIntValue, "RESIZE");
  stage.ExpectGlState(failures, "after RESIZE" + label);
  stage.ClearToMarker();
  EnterWithTextureBound(stage);
  const FFGLTextureStruct input = stage.Input().Struct();
  const FFGLTextureStruct* inputs[] = {&input};
  // One valid input and a real target, so that again only the id is wrong. The cast merely
  // satisfies the struct's non-const pointer type.
  ProcessOpenGLStruct process{1, const_cast<FFGLTextureStruct**>(inputs), stage.Target().Name()};
  expectFail(lib.CallPointer(FF_PROCESS_OPENGL, &process, id).UIntValue, "PROCESS_OPENGL");
  stage.ExpectUntouched(failures, "PROCESS_OPENGL" + label);
  stage.ExpectGlState(failures, "after PROCESS_OPENGL" + label);
  EnterWithTextureBound(stage);
  expectFail(lib.Call(FF_DEINSTANTIATE_GL, 0, id).UIntValue, "DEINSTANTIATE_GL");
  stage.ExpectGlState(failures, "after DEINSTANTIATE_GL" + label);
  // Takes the leftover texture binding away again, so that the next round or check does not start
  // with it.
  SetDefaultGlState(stage.Expected());
}

}  // namespace

void CheckFrameWithoutInput(const CheckContext& c, Failures& failures) {
  if (c.host.Caps().minInputs == 0) return;  // a source renders from nothing
  Stage stage;
  HostInstance instance(c.host, stage.Viewport(), stage.Target().Name());
  // Two ways of giving no input: an input count of zero, and a list whose single entry is NULL. A
  // plug-in that looks only at the count would follow the NULL in the second.
  ExpectRefusedFrame(stage, instance, {}, "no input texture", failures);
  ExpectRefusedFrame(stage, instance, {nullptr}, "a NULL input entry", failures);
}

void CheckBadInputTextures(const CheckContext& c, Failures& failures) {
  Stage stage;
  HostInstance instance(c.host, stage.Viewport(), stage.Target().Name());
  const FFGLTextureStruct good = stage.Input().Struct();
  // Starts from the good input and changes a copy, so each case below is wrong in one respect and
  // a failure points at that respect.
  auto with = [&good](auto change) {
    FFGLTextureStruct texture = good;
    change(texture);
    return texture;
  };
  const struct {
    const char* what;
    FFGLTextureStruct texture;
  } cases[] = {
      {"a 0x0 input", with([](FFGLTextureStruct& t) { t.Width = t.Height = 0; })},
      {"hardware size smaller than the image",
       with([](FFGLTextureStruct& t) { t.HardwareWidth = t.Width / 2, t.HardwareHeight = t.Height / 2; })},
      {"an absurd input size",
       with([](FFGLTextureStruct& t) { t.Width = t.Height = t.HardwareWidth = t.HardwareHeight = 100000; })},
      {"texture name 0", with([](FFGLTextureStruct& t) { t.Handle = 0; })},
      {"a name that is not a texture", with([](FFGLTextureStruct& t) { t.Handle = NameThatIsNotATexture(); })},
  };
  // The cases share one instance, so a refused frame must also leave it able to refuse the next.
  for (const auto& bad : cases) ExpectRefusedFrame(stage, instance, {&bad.texture}, bad.what, failures);
}

void CheckBadInstanceIds(const CheckContext& c, Failures& failures) {
  Stage stage;
  void* stale = nullptr;
  {
    // The inner scope ends the instance while the stage lives on, which leaves `stale` holding an
    // id that was valid a moment ago.
    HostInstance instance(c.host, stage.Viewport(), stage.Target().Name());
    stale = instance.Id();
  }
  ExpectInstanceCallsRefused(c, stage, nullptr, " with a NULL id", failures);
  ExpectInstanceCallsRefused(c, stage, stale, " with a destroyed instance's id", failures);
  // Neither NULL nor an id taken from an instance. A plug-in that follows the pointer instead of
  // comparing it with the ids it handed out would probably crash here.
  ExpectInstanceCallsRefused(c, stage, reinterpret_cast<void*>(std::uintptr_t{0x1234}), " with a made-up id",
                             failures);
}

void CheckBadParameterIndex(const CheckContext& c, Failures& failures) {
  Stage stage;
  HostInstance instance(c.host, stage.Viewport(), stage.Target().Name());
  const PluginLibrary& lib = c.library;
  const FFUInt32 count = c.host.ParameterCount();
  // With 5 parameters the indices are 5, 6 and 4294967295: the first past the end, its neighbour,
  // and the largest value, which turns into 0 if a plug-in adds 1 before comparing.
  for (FFUInt32 index : {count, count + 1, 0xFFFFFFFFu}) {
    const std::string label = " for index " + std::to_string(index);
    ExpectFailPointer(failures, lib.Call(FF_GET_PARAMETER_NAME, index), "GET_PARAMETER_NAME" + label);
    ExpectResult(failures, lib.Call(FF_GET_PARAMETER_TYPE, index).UIntValue, FF_FAIL, "GET_PARAMETER_TYPE" + label);
    ExpectResult(failures, lib.Call(FF_GET_PARAMETER_DEFAULT, index).UIntValue, FF_FAIL,
                 "GET_PARAMETER_DEFAULT" + label);
    // Compared as raw bits, because FF_FAIL read as a float is a NaN and would equal nothing.
    ExpectResult(failures, instance.GetParamBits(index), FF_FAIL, "GET_PARAMETER" + label);
    // 0.0 is an ordinary finite value, so only the index can be the reason for refusal.
    ExpectResult(failures, instance.SetParam(index, 0.0f), FF_FAIL, "SET_PARAMETER" + label);
    GetRangeStruct range{index, {0, 0}};
    ExpectResult(failures, lib.CallPointer(FF_GET_RANGE, &range).UIntValue, FF_FAIL, "GET_RANGE" + label);
    GetParameterElementNameStruct element{index, 0};
    ExpectFailPointer(failures, lib.CallPointer(FF_GET_PARAMETER_ELEMENT_NAME, &element),
                      "GET_PARAMETER_ELEMENT_NAME" + label);
  }
  for (const ParameterInfo& p : c.host.Parameters()) {
    if (p.type != FF_TYPE_OPTION) continue;
    // Elements count from 0, so the size is the first index past the end: an option with 3
    // elements is asked for element 3, one with none for element 0.
    GetParameterElementNameStruct element{p.index, static_cast<FFUInt32>(p.elements.size())};
    ExpectFailPointer(failures, lib.CallPointer(FF_GET_PARAMETER_ELEMENT_NAME, &element),
                      "GET_PARAMETER_ELEMENT_NAME past the last element of " + p.name);
  }
}

void CheckNonFiniteValues(const CheckContext& c, Failures& failures) {
  Stage stage;
  HostInstance instance(c.host, stage.Viewport(), stage.Target().Name());
  constexpr float kBad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
  for (const ParameterInfo& p : c.host.Parameters()) {
    if (CarriesText(p.type)) continue;  // their values are pointers, not float bits
    // Read once, before the three bad values, and kept as bits so that the comparison is exact. If
    // the first bad value sticks, the following ones are reported as changes too.
    const FFUInt32 before = instance.GetParamBits(p.index);
    for (float bad : kBad) {
      const std::string what = "SET_PARAMETER " + p.name + " to " + std::to_string(bad);
      ExpectResult(failures, instance.SetParam(p.index, bad), FF_FAIL, what);
      if (instance.GetParamBits(p.index) != before) failures.push_back(what + " changed the value");
    }
  }
  // Only the answer is checked here; unlike a parameter, the time is not read back.
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
    ExpectResult(failures, instance.SetTime(bad), FF_FAIL, "SET_TIME " + std::to_string(bad));
}

void CheckNullPointers(const CheckContext& c, Failures& failures) {
  Stage stage;
  HostInstance instance(c.host, stage.Viewport(), stage.Target().Name());
  const PluginLibrary& lib = c.library;
  void* id = instance.Id();
  ExpectResult(failures, lib.CallPointer(FF_SET_PARAMETER, nullptr, id).UIntValue, FF_FAIL, "SET_PARAMETER NULL");
  ExpectResult(failures, lib.CallPointer(FF_SET_TIME, nullptr, id).UIntValue, FF_FAIL, "SET_TIME NULL");
  ExpectResult(failures, lib.CallPointer(FF_GET_RANGE, nullptr).UIntValue, FF_FAIL, "GET_RANGE NULL");
  // Set anew before each GL call below, so that none of them starts from what the previous one
  // left.
  SetDefaultGlState(stage.Expected());
  ExpectResult(failures, lib.CallPointer(FF_PROCESS_OPENGL, nullptr, id).UIntValue, FF_FAIL, "PROCESS_OPENGL NULL");
  SetDefaultGlState(stage.Expected());
  ExpectResult(failures, lib.CallPointer(FF_RESIZE, nullptr, id).UIntValue, FF_FAIL, "RESIZE NULL");
  SetDefaultGlState(stage.Expected());
  const FFMixed created = lib.CallPointer(FF_INSTANTIATE_GL, nullptr);
  ExpectFailPointer(failures, created, "INSTANTIATE_GL NULL");
  // If the plug-in does make an instance here, it is released at once, so that its objects do not
  // outlive this check.
  if (!IsFailPointer(created)) lib.Call(FF_DEINSTANTIATE_GL, 0, created.PointerValue);
}

// An absurd viewport is refused; a zero one may be accepted or refused, but
// an instance made with it must render and go away cleanly.
void CheckBadViewports(const CheckContext& c, Failures& failures) {
  Stage stage;
  HostInstance instance(c.host, stage.Viewport(), stage.Target().Name());
  const PluginLibrary& lib = c.library;
  // A mutable copy of the constant, since its address goes into calls that take a plain pointer.
  // It serves both INSTANTIATE_GL and RESIZE.
  FFGLViewportStruct absurd = kAbsurdViewport;
  SetDefaultGlState(stage.Expected());
  const FFMixed refused = lib.CallPointer(FF_INSTANTIATE_GL, &absurd);
  ExpectFailPointer(failures, refused, "INSTANTIATE_GL 100000x100000");
  if (!IsFailPointer(refused)) lib.Call(FF_DEINSTANTIATE_GL, 0, refused.PointerValue);
  SetDefaultGlState(stage.Expected());
  ExpectResult(failures, lib.CallPointer(FF_RESIZE, &absurd, instance.Id()).UIntValue, FF_FAIL,
               "RESIZE 100000x100000");

  FFGLViewportStruct zero = kZeroViewport;
  SetDefaultGlState(stage.Expected());
  // The answer is not looked at, because a plug-in may accept or refuse a zero size. The frame
  // that follows shows that it survives either choice.
  lib.CallPointer(FF_RESIZE, &zero, instance.Id());
  stage.Frame(instance, 0);
  SetDefaultGlState(stage.Expected());
  const FFMixed created = lib.CallPointer(FF_INSTANTIATE_GL, &zero);
  if (!IsFailPointer(created)) lib.Call(FF_DEINSTANTIATE_GL, 0, created.PointerValue);
  // Looks at the state once, after the zero-sized instance is gone, and so covers both
  // INSTANTIATE_GL and DEINSTANTIATE_GL since the defaults were last set.
  for (const std::string& violation : CheckGlState(stage.Expected()))
    failures.push_back("after a zero viewport: " + violation);
}

void CheckOptionBeyondLabels(const CheckContext& c, Failures& failures) {
  Stage stage;
  HostInstance instance(c.host, stage.Viewport(), stage.Target().Name());
  for (const ParameterInfo& p : c.host.Parameters()) {
    if (p.type != FF_TYPE_OPTION || p.elements.empty()) continue;
    const float count = static_cast<float>(p.elements.size());
    // With 3 labels the values tried are 3, 103 and -1: just past the end, far past it, and below
    // the start.
    for (float beyond : {count, count + 100.0f, -1.0f}) {
      // Moves the option to its last label first. Where that label's value is not 0, a 0 read back
      // must then come from the bad value and not from an earlier setting.
      instance.SetParam(p.index, p.elements.back().value);
      instance.SetParam(p.index, beyond);
      if (const float read = instance.GetParam(p.index); read != 0.0f)
        failures.push_back(p.name + " set to " + std::to_string(beyond) + " reads back " + std::to_string(read));
    }
  }
}

void CheckRetiredCodes(const CheckContext& c, Failures& failures) {
  // The calls carry index 0 and no instance id, so the code itself is what the plug-in has to turn
  // down.
  for (FFUInt32 code : {1u, 3u, 11u, 12u, 14u, 9999u})
    ExpectResult(failures, c.library.Call(code, 0).UIntValue, FF_FAIL, "code " + std::to_string(code));
}

}  // namespace fxhost
