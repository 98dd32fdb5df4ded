/*
 * Turns a clip into a stream of images by letting ffmpeg decode, retime and scale it to raw RGBA
 * on a pipe. The constructor starts ffmpeg with the built command; each Next then reads one
 * frame's worth of bytes and converts them. The first short read ends the stream, and the exit
 * code then tells a normal end from a failure.
 */
#include "host/core/clip/ClipReader.h"

#include "host/core/base/HostError.h"
#include "host/core/media/ImageIO.h"

namespace fxhost {
namespace {

std::vector<std::string> DecodeCommand(const std::string& path, const ClipInfo& info, double startTime,
                                       const FrameRate& rate, Size size, std::optional<int> maxFrames) {
  std::vector<std::string> command = {"ffmpeg", "-v", "error", "-nostdin"};
  // ffmpeg applies options to the file that follows them, so the seek and the decoder choice must
  // come before -i; after it they would concern the output.
  if (startTime > 0) command.insert(command.end(), {"-ss", std::to_string(startTime)});
  if (info.vpxAlpha) command.insert(command.end(), {"-c:v", info.codec == "vp8" ? "libvpx" : "libvpx-vp9"});
  command.insert(command.end(), {"-i", path, "-map", "0:v:0", "-fps_mode", "cfr", "-r", rate.text, "-s",
                                 std::to_string(size.width) + "x" + std::to_string(size.height)});
  if (maxFrames) command.insert(command.end(), {"-frames:v", std::to_string(*maxFrames)});
  command.insert(command.end(), {"-f", "rawvideo", "-pix_fmt", "rgba", "-"});
  return command;
}

}  // namespace

bool IsClip(const std::string& input) {
  if (input == "synthetic" || input == "synthetic-opaque") return false;
  return ExtensionOf(input) != ".png" || input.find('%') != std::string::npos;  // frame_%04d.png: a sequence
}

// rows_ holds one frame at four bytes a pixel: 640x360 takes 921600 bytes.
ClipReader::ClipReader(const std::string& path, const ClipInfo& info, double startTime, const FrameRate& rate,
                       Size size, std::optional<int> maxFrames)
    : path_(path),
      size_(size),
      rows_(static_cast<std::size_t>(size.width) * size.height * 4),
      ffmpeg_(DecodeCommand(path, info, startTime, rate, size, maxFrames), platform::PipeEnd::ChildOutput) {}

std::optional<Image> ClipReader::Next() {
  // Keeps calls after the end from reading a pipe that Finish has closed.
  if (ended_) return std::nullopt;
  if (ffmpeg_.Read(rows_.data(), rows_.size())) return FromStraightRows(rows_.data(), size_.width, size_.height);
  ended_ = true;
  if (ffmpeg_.Finish() != 0) throw HostError("ffmpeg could not decode " + path_ + "; see its message above");
  return std::nullopt;
}

}  // namespace fxhost
