#pragma once
// Shared pieces of the checks: a host output set up the careful way, and short ways to
// say what was expected.

#include <filesystem>
#include <string>

#include "host/check/Checks.h"
#include "host/core/base/Hex.h"
#include "host/core/plugin/GlStateCheck.h"
#include "host/core/gl/HostFramebuffer.h"
#include "host/core/plugin/HostInstance.h"
#include "host/core/gl/InputTexture.h"

namespace fxhost {

constexpr int kCheckWidth = 320;
constexpr int kCheckHeight = 180;

// A host target larger than the viewport, the viewport offset inside it, filled with a
// marker colour no plug-in would write, and a synthetic input of the viewport's size.
class Stage {
 public:
  Stage(int width = kCheckWidth, int height = kCheckHeight, FFUInt32 x = 7, FFUInt32 y = 5);

  const FFGLViewportStruct& Viewport() const { return viewport_; }
  const HostFramebuffer& Target() const { return target_; }
  const InputTexture& Input() const { return input_; }
  ExpectedGlState Expected() const { return {target_.Name(), viewport_}; }

  void ClearToMarker();
  // SET_TIME and SET_BEATINFO for frame k at 60 fps, then a host frame with the input.
  FFResult Frame(HostInstance& instance, int frameIndex) const;

  // Adds failures, each prefixed with `when`.
  void ExpectGlState(Failures& failures, const std::string& when) const;
  void ExpectOnlyViewportWritten(Failures& failures, const std::string& when) const;
  void ExpectUntouched(Failures& failures, const std::string& when) const;

 private:
  FFGLViewportStruct viewport_;
  HostFramebuffer target_;
  InputTexture input_;
};

// A folder of its own in the temporary folder, named by the clock so that checks
// running side by side keep apart; it goes with the object, with what it holds.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::filesystem::path operator/(const std::string& name) const { return folder_ / name; }
  const std::filesystem::path& Path() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

void ExpectResult(Failures& failures, FFResult actual, FFResult expected, const std::string& what);
void ExpectFailPointer(Failures& failures, const FFMixed& result, const std::string& what);

// The checks, one function each; Checks.cpp lists them in running order.
void CheckStateAfterInstantiate(const CheckContext&, Failures&);
void CheckInstantiateFromDirtyState(const CheckContext&, Failures&);
void CheckStateAfterProcess(const CheckContext&, Failures&);
void CheckOutputInsideViewport(const CheckContext&, Failures&);
void CheckResize(const CheckContext&, Failures&);
void CheckStateAfterDeinstantiate(const CheckContext&, Failures&);
void CheckTwoInstances(const CheckContext&, Failures&);
void CheckSteadyFramesMakeNoObjects(const CheckContext&, Failures&);
void CheckInstanceChurn(const CheckContext&, Failures&);
void CheckFrameWithoutInput(const CheckContext&, Failures&);
void CheckBadInputTextures(const CheckContext&, Failures&);
void CheckBadInstanceIds(const CheckContext&, Failures&);
void CheckBadParameterIndex(const CheckContext&, Failures&);
void CheckNonFiniteValues(const CheckContext&, Failures&);
void CheckNullPointers(const CheckContext&, Failures&);
void CheckBadViewports(const CheckContext&, Failures&);
void CheckOptionBeyondLabels(const CheckContext&, Failures&);
void CheckRetiredCodes(const CheckContext&, Failures&);
void CheckTextParameterMetadata(const CheckContext&, Failures&);
void CheckHostileTexts(const CheckContext&, Failures&);
void CheckHostLeavesItsState(const CheckContext&, Failures&);
void CheckEveryParameterHasAGroup(const CheckContext&, Failures&);
void CheckVisibilityEventsOnlyWhenAsked(const CheckContext&, Failures&);
void CheckHiddenParametersCanBeShown(const CheckContext&, Failures&);
void CheckThumbnail(const CheckContext&, Failures&);

}  // namespace fxhost
