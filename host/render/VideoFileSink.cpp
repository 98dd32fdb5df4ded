#include "host/render/VideoFileSink.h"

#include <fstream>

#include "host/core/base/HostError.h"
#include "host/core/media/ImageIO.h"

namespace fxhost {
namespace {

const VideoFormat kFormats[] = {
    {".mp4", false, true, true,
     {"-c:v", "libx264", "-preset", "medium", "-crf", "18", "-pix_fmt", "yuv420p", "-movflags", "+faststart"}},
    {".mov", true, false, true,
     {"-c:v", "prores_ks", "-profile:v", "4444", "-pix_fmt", "yuva444p10le", "-alpha_bits", "16", "-vendor", "apl0",
      // ProRes keeps its colour tags in each frame's header, where the encoder leaves them out.
      "-bsf:v", "prores_metadata=color_primaries=bt709:color_trc=bt709:colorspace=bt709"}},
    {".webm", false, false, true, {"-c:v", "libvpx-vp9", "-crf", "32", "-b:v", "0", "-row-mt", "1", "-pix_fmt", "yuv420p"}},
    {".gif", false, false, false, {"-vf", "split[a][b];[a]palettegen[p];[b][p]paletteuse", "-loop", "0"}},
};

// The BT.709 matrix, and tags that say so, so players and ffmpeg's own decoder read the
// colours back as they were written.
const std::vector<std::string> kBt709Options = {"-vf", "scale=out_color_matrix=bt709", "-colorspace", "bt709",
                                                "-color_primaries", "bt709", "-color_trc", "bt709"};

// A hidden sibling with the same extension, so ffmpeg still picks the container by it.
std::filesystem::path PartialPath(const std::filesystem::path& final) {
  std::string name = ".";
  name.append(final.stem().string()).append(".partial").append(final.extension().string());
  return final.parent_path() / name;
}

// Makes the folder and an empty partial file now, so an output that cannot be written
// fails before any frame is rendered.
std::filesystem::path ClaimPartial(OutputGuard& guard, const std::filesystem::path& final) {
  if (final.has_parent_path()) guard.MakeFolder(final.parent_path());
  const std::filesystem::path partial = PartialPath(final);
  guard.Claim(partial);
  if (!std::ofstream(partial, std::ios::binary)) throw HostError("cannot write in the folder of " + final.string());
  return partial;
}

std::vector<std::string> EncodeCommand(const SinkSettings& s, const VideoFormat& format,
                                       const std::filesystem::path& partial) {
  std::vector<std::string> command = {"ffmpeg", "-v", "error", "-nostdin", "-y", "-f", "rawvideo", "-pix_fmt", "rgba",
                                      "-s", std::to_string(s.size.width) + "x" + std::to_string(s.size.height),
                                      "-framerate", s.rate.text, "-i", "-"};
  command.insert(command.end(), format.encoderOptions.begin(), format.encoderOptions.end());
  if (format.ycbcr) command.insert(command.end(), kBt709Options.begin(), kBt709Options.end());
  command.push_back(partial.string());
  return command;
}

}  // namespace

const VideoFormat* FindVideoFormat(const std::string& extension) {
  for (const VideoFormat& format : kFormats)
    if (extension == format.extension) return &format;
  return nullptr;
}

VideoFileSink::VideoFileSink(const SinkSettings& settings, const VideoFormat& format)
    : final_(settings.out),
      partial_(ClaimPartial(guard_, final_)),
      format_(format),
      background_(settings.background.value_or(Background::Black)),
      ffmpeg_(EncodeCommand(settings, format, partial_), platform::PipeEnd::ChildInput) {}

void VideoFileSink::Write(const Image& frame) {
  const std::vector<std::uint8_t> rows = ToStraightRows(format_.keepsAlpha ? frame : OverBackground(frame, background_));
  ffmpeg_.Write(rows.data(), rows.size());
}

void VideoFileSink::Finish() {
  if (ffmpeg_.Finish() != 0) throw HostError("ffmpeg could not write " + final_.string() + "; see its message above");
  std::error_code error;
  std::filesystem::rename(partial_, final_, error);
  if (error) throw HostError("cannot write " + final_.string() + ": " + error.message());
  guard_.Keep();
}

}  // namespace fxhost
