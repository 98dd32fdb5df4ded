/*
 * Turns the output path into a sink, refusing unsuitable settings before a video sink is
 * constructed.
 */
#include "host/render/FrameSink.h"

#include <filesystem>

#include "host/core/base/HostError.h"
#include "host/render/PngFolderSink.h"
#include "host/render/VideoFileSink.h"

namespace fxhost {

std::unique_ptr<FrameSink> OpenFrameSink(const SinkSettings& settings) {
  const std::string extension = ExtensionOf(settings.out);
  // An existing folder wins over its extension, so a directory with a dot in its name still
  // receives PNG frames.
  if (extension.empty() || std::filesystem::is_directory(settings.out))
    return std::make_unique<PngFolderSink>(settings.out, settings.background.value_or(Background::Checker));
  const VideoFormat* format = FindVideoFormat(extension);
  if (!format)
    throw HostError("--out " + settings.out + ": unknown output type \"" + extension +
                    "\"; use .mp4, .mov, .webm, .gif or a folder for PNG frames");
  // Either side being odd is enough to refuse: 641x360 fails for a format that needs even sizes,
  // while the PNG folder has no such limit here.
  if (format->needsEvenSize && (settings.size.width % 2 || settings.size.height % 2))
    throw HostError(std::string(format->extension) + " needs an even width and height, not " +
                    std::to_string(settings.size.width) + "x" + std::to_string(settings.size.height));
  return std::make_unique<VideoFileSink>(settings, *format);
}

}  // namespace fxhost
