// GL objects over an instance's life: none made per frame, none left behind.

#include "host/check/CheckSupport.h"
#include "host/core/gl/ObjectCensus.h"

namespace fxhost {
namespace {

// Frames a plug-in may use to create things on first need; they are rendered before the first
// census and so do not count against it.
constexpr int kWarmUpFrames = 3;
constexpr int kSteadyFrames = 10;
constexpr int kChurnRounds = 20;

void RenderFrames(const Stage& stage, HostInstance& instance, int first, int count, Failures& failures) {
  for (int frame = first; frame < first + count; ++frame)
    ExpectResult(failures, stage.Frame(instance, frame), FF_SUCCESS, "PROCESS_OPENGL frame " + std::to_string(frame));
  // Waits until GL has carried out the frames, so that a census taken next does not run ahead of
  // them.
  glFinish();
}

void ExpectNoChange(Failures& failures, const ObjectCensus& before, const ObjectCensus& after) {
  const CensusChange change = Compare(before, after);
  if (!change.Empty()) failures.push_back(Describe(change));
}

}  // namespace

void CheckSteadyFramesMakeNoObjects(const CheckContext& c, Failures& failures) {
  Stage stage;
  HostInstance instance(c.host, stage.Viewport(), stage.Target().Name());
  RenderFrames(stage, instance, 0, kWarmUpFrames, failures);
  // The instance is alive in both censuses, so the objects it keeps cancel out and only those made
  // or deleted by frames 3 to 12 show.
  const ObjectCensus before = TakeCensus();
  RenderFrames(stage, instance, kWarmUpFrames, kSteadyFrames, failures);
  ExpectNoChange(failures, before, TakeCensus());
}

void CheckInstanceChurn(const CheckContext& c, Failures& failures) {
  Stage stage;
  // Taken after the stage exists, so that the stage's own objects are in both counts.
  const ObjectCensus before = TakeCensus();
  for (int round = 0; round < kChurnRounds; ++round) {
    HostInstance instance(c.host, stage.Viewport(), stage.Target().Name());
    RenderFrames(stage, instance, 0, 2, failures);
    SetDefaultGlState(stage.Expected());
    // Destroyed by an explicit call, so that its answer can be checked.
    ExpectResult(failures, instance.Destroy(), FF_SUCCESS, "DEINSTANTIATE_GL");
  }
  ExpectNoChange(failures, before, TakeCensus());
}

}  // namespace fxhost
