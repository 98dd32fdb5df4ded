#pragma once
// How the build makes a plug-in's thumbnail (`fxhost thumbnail`): the effect's
// default look on the built-in clip's keyed figure, one second in, after a frame
// every 1/15 s from the start (so that what builds up over time, the smoothed key,
// trails, the body's swing, is there), rendered at twice the thumbnail's size,
// averaged down and laid over black, so that the picture is opaque. Every step is
// fixed, the host clock included: the same plug-in gives the same bytes.

#include <string>

#include "host/core/base/Options.h"
#include "host/core/media/Image.h"

namespace fxhost {

// What hosts show in their effect browsers: 16:9, like the clips VJs play.
inline constexpr Size kThumbnailSize{160, 90};

// The plug-in's picture (it loads, starts up and deinitialises the library); the
// GL context is current. Throws HostError.
Image RenderThumbnail(const std::string& pluginPath);
// The input frame that picture was rendered from, at the thumbnail's size over black.
Image ThumbnailInput();
// A picture of the author's own instead: scaled to cover, over black.
Image PictureThumbnail(const Image& picture);

}  // namespace fxhost
