// The GL state a plug-in hands back, and where its output lands.

#include "host/check/CheckSupport.h"
#include "host/core/plugin/PluginLog.h"

namespace fxhost {

void CheckStateAfterInstantiate(const CheckContext& c, Failures& failures) {
  Stage stage;
  // The stage is declared before the instance, here and in the checks below, so the framebuffer
  // outlives the instance that renders into it.
  HostInstance instance(c.host, stage.Viewport(), stage.Target().Name());
  stage.ExpectGlState(failures, "after INSTANTIATE_GL");
}

// Some hosts instantiate with a texture still bound on unit 0 and a 0x0 viewport.
void CheckInstantiateFromDirtyState(const CheckContext& c, Failures& failures) {
  Stage stage;
  const ExpectedGlState entry{stage.Target().Name(), {0, 0, 0, 0}};
  // GL's own viewport is 0x0 while the struct passed to the plug-in holds the stage's real one. A
  // plug-in that sets GL's viewport from its argument and leaves it so fails the comparison with
  // `entry`.
  SetDefaultGlState(entry);
  glBindTexture(GL_TEXTURE_2D, stage.Input().Name());
  FFGLViewportStruct viewport = stage.Viewport();
  const std::size_t logMark = PluginLogMark();
  // Called through the library, not a HostInstance, so nothing comes between the state prepared
  // here and the plug-in. The log mark is taken first, so that the failure text can draw on what
  // was logged since.
  const FFMixed result = c.library.CallPointer(FF_INSTANTIATE_GL, &viewport);
  if (IsFailPointer(result)) {
    failures.push_back(CallFailedSince("INSTANTIATE_GL", logMark));
    // There is no instance to deinstantiate on this path; only the state is put back.
    SetDefaultGlState(entry);
    return;
  }
  for (const std::string& violation : CheckGlState(entry))
    failures.push_back("after INSTANTIATE_GL: " + violation);
  // No object owns this instance, so it is ended by hand, with the pointer from INSTANTIATE_GL as
  // its id, once the stage's ordinary state is back.
  SetDefaultGlState(stage.Expected());
  ExpectResult(failures, c.library.Call(FF_DEINSTANTIATE_GL, 0, result.PointerValue).UIntValue, FF_SUCCESS,
               "DEINSTANTIATE_GL");
}

void CheckStateAfterProcess(const CheckContext& c, Failures& failures) {
  Stage stage;
  HostInstance instance(c.host, stage.Viewport(), stage.Target().Name());
  // The second frame covers a plug-in that behaves differently once its first frame is done.
  for (int frame = 0; frame < 2; ++frame) {
    ExpectResult(failures, stage.Frame(instance, frame), FF_SUCCESS, "PROCESS_OPENGL");
    stage.ExpectGlState(failures, "after PROCESS_OPENGL");
  }
}

void CheckOutputInsideViewport(const CheckContext& c, Failures& failures) {
  Stage stage;
  HostInstance instance(c.host, stage.Viewport(), stage.Target().Name());
  for (int frame = 0; frame < 2; ++frame) {
    // Cleared before each frame; otherwise the second would be judged on pixels the first had
    // written.
    stage.ClearToMarker();
    ExpectResult(failures, stage.Frame(instance, frame), FF_SUCCESS, "PROCESS_OPENGL");
    stage.ExpectOnlyViewportWritten(failures, "frame " + std::to_string(frame));
  }
}

void CheckResize(const CheckContext& c, Failures& failures) {
  Stage before;
  // 163x91 at offset (4, 9), against 320x180 at (7, 5) before: size, offset and framebuffer all
  // change, so a value kept from the old stage can show.
  Stage after(kCheckWidth / 2 + 3, kCheckHeight / 2 + 1, 4, 9);
  HostInstance instance(c.host, before.Viewport(), before.Target().Name());
  ExpectResult(failures, before.Frame(instance, 0), FF_SUCCESS, "PROCESS_OPENGL before RESIZE");
  ExpectResult(failures, instance.Resize(after.Viewport(), after.Target().Name()), FF_SUCCESS, "RESIZE");
  // Checked before the next frame, so that a fault of RESIZE is not put down to PROCESS_OPENGL.
  after.ExpectGlState(failures, "after RESIZE");
  ExpectResult(failures, after.Frame(instance, 1), FF_SUCCESS, "PROCESS_OPENGL after RESIZE");
  after.ExpectGlState(failures, "after PROCESS_OPENGL");
  after.ExpectOnlyViewportWritten(failures, "after RESIZE");
}

void CheckStateAfterDeinstantiate(const CheckContext& c, Failures& failures) {
  Stage stage;
  HostInstance instance(c.host, stage.Viewport(), stage.Target().Name());
  ExpectResult(failures, stage.Frame(instance, 0), FF_SUCCESS, "PROCESS_OPENGL");
  // Whatever the frame left behind is reset first, so that the check below judges DEINSTANTIATE_GL
  // alone.
  SetDefaultGlState(stage.Expected());
  // Destroyed explicitly, not left to the destructor, because the result and the state afterwards
  // are both examined.
  ExpectResult(failures, instance.Destroy(), FF_SUCCESS, "DEINSTANTIATE_GL");
  stage.ExpectGlState(failures, "after DEINSTANTIATE_GL");
}

// A preview and an output of one plug-in, rendered in turn.
void CheckTwoInstances(const CheckContext& c, Failures& failures) {
  Stage big;
  Stage small(kCheckWidth / 2, kCheckHeight / 2, 3, 2);
  HostInstance first(c.host, big.Viewport(), big.Target().Name());
  HostInstance second(c.host, small.Viewport(), small.Target().Name());
  for (int frame = 0; frame < 4; ++frame) {
    // The instances alternate within each frame number, 320x180 and then 160x90, so that sizes or
    // targets shared between them show up. The pairs hold pointers, so both stages and instances
    // are used in place, and comparing with &big tells which one is running.
    for (auto [stage, instance] : {std::pair{&big, &first}, std::pair{&small, &second}}) {
      const std::string when = "instance " + std::string(stage == &big ? "1" : "2") + " frame " + std::to_string(frame);
      stage->ClearToMarker();
      ExpectResult(failures, stage->Frame(*instance, frame), FF_SUCCESS, when);
      stage->ExpectGlState(failures, when);
      stage->ExpectOnlyViewportWritten(failures, when);
    }
  }
}

}  // namespace fxhost
