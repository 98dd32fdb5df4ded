// fxhost thumbnail: the picture the build embeds in a plug-in for FF_GET_THUMBNAIL,
// rendered from the plug-in (ThumbnailRender.h) or made from a PNG of the author's.

#include <fstream>
#include <iostream>

#include "host/Commands.h"
#include "host/core/base/HostError.h"
#include "host/core/media/ImageIO.h"
#include "host/core/plugin/ThumbnailQuery.h"
#include "host/core/plugin/ThumbnailRender.h"

namespace fxhost {
namespace {

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file.flush()) throw HostError("cannot write " + path);
}

}  // namespace

int CommandThumbnail(const Options& options) {
  options.RequireKnown({"out", "empty-on-failure"});
  const std::string source = options.Positional()[1];
  const std::string out = options.Value("out").value_or("");
  if (out.empty()) throw HostError("thumbnail needs --out FILE.rgba (the plug-in's bytes) or FILE.png");
  Image picture;
  try {
    picture = ExtensionOf(source) == ".png" ? PictureThumbnail(ReadPng(source)) : RenderThumbnail(source);
  } catch (const HostError& e) {
    // The build's way: an effect that cannot render yet (its shader check off, to see
    // the driver's messages) still builds, without a thumbnail.
    if (!options.Flag("empty-on-failure")) throw;
    std::cerr << "fxhost: warning: no thumbnail of " << source << ": " << e.what() << "\n";
  }
  if (ExtensionOf(out) == ".png") {
    if (picture.rgba.empty()) throw HostError("no picture to write to " + out);
    WritePng(out, picture);
  } else {
    WriteBytes(out, ThumbnailBytes(picture));
  }
  std::cout << "thumbnail " << picture.width << "x" << picture.height << " of " << source << " to " << out << "\n";
  return 0;
}

}  // namespace fxhost
