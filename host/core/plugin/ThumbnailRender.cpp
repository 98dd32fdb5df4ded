/*
 * Runs a plug-in from loading to deinitialising to get one picture, read back after the last of a
 * series of frames at a supersampled size. Finished shrinks that picture and lays it over black.
 * The input frame and a supplied picture go through the same step, so all three come out at one
 * size on one background.
 */
#include "host/core/plugin/ThumbnailRender.h"

#include "host/core/gl/HostFramebuffer.h"
#include "host/core/gl/InputTexture.h"
#include "host/core/media/Background.h"
#include "host/core/media/ImageResize.h"
#include "host/core/media/SyntheticClip.h"
#include "host/core/plugin/HostInstance.h"
#include "platform/Platform.h"

namespace fxhost {
namespace {

constexpr int kSupersample = 2;
constexpr double kFps = 15;
constexpr int kLastFrame = 15;  // one second in
constexpr double kBpm = 120;
// 320x180, so four rendered pixels stand behind each one of the thumbnail.
constexpr Size kRenderSize{kThumbnailSize.width * kSupersample, kThumbnailSize.height * kSupersample};

Image Finished(const Image& rendered) { return OverBackground(ResizeToCover(rendered, kThumbnailSize), Background::Black); }

}  // namespace

Image RenderThumbnail(const std::string& pluginPath) {
  // As `render` does: nothing written may depend on the wall clock, the driver's or a
  // worker's timing.
  platform::SetEnv("FX_CLOCK", "host");
  platform::SetEnv("FX_DEBRIS_WAIT_FOR_LINK", "1");
  platform::SetEnv("FX_BRAND_WAIT_FOR_LOAD", "1");
  PluginLibrary library(pluginPath);
  PluginHost host(library);
  host.StartUp();
  HostFramebuffer target(kRenderSize.width, kRenderSize.height);
  InputTexture input(kRenderSize.width, kRenderSize.height);
  const FFGLViewportStruct viewport{0, 0, static_cast<FFUInt32>(kRenderSize.width),
                                    static_cast<FFUInt32>(kRenderSize.height)};
  Image picture;
  {
    HostInstance instance(host, viewport, target.Name());
    // Sixteen frames, k = 0 to 15, at times from 0 to 15 / 15 = 1 s. One instance takes them all,
    // so what it builds up carries over to the last.
    for (int k = 0; k <= kLastFrame; ++k) {
      input.Upload(SyntheticFrame(k, kRenderSize.width, kRenderSize.height, false));
      Require(instance.Frame(k / kFps, kBpm, input, target), "frame " + std::to_string(k));
    }
    picture = target.ReadImage();
    Require(instance.Destroy(), "DEINSTANTIATE_GL");
  }
  // The block above has ended, so the instance is gone before the host is deinitialised; `picture`
  // is declared outside it to outlive both.
  Require(host.Deinitialise(), "DEINITIALISE");
  return Finished(picture);
}

Image ThumbnailInput() { return Finished(SyntheticFrame(kLastFrame, kRenderSize.width, kRenderSize.height, false)); }

Image PictureThumbnail(const Image& picture) { return Finished(picture); }

}  // namespace fxhost
