#include "host/core/clip/ClipProbe.h"

#include <map>
#include <sstream>

#include "host/core/base/ChildProcess.h"
#include "host/core/base/HostError.h"

namespace fxhost {
namespace {

// ffprobe's key=value lines; any other line (an error message) is kept apart.
struct ProbeLines {
  std::map<std::string, std::string> values;
  std::string other;
};

// One line of ffprobe's error text as a person reads it: without the "[mov,mp4 @
// 0x55d1c0a2e040] " that names the demuxer by its address, or the "PATH: " the
// message already gave.
std::string Reason(std::string line, const std::string& path) {
  if (line.rfind('[', 0) == 0) {
    const std::size_t end = line.find("] ");
    if (end != std::string::npos && line.find(" @ 0x") < end) line.erase(0, end + 2);
  }
  if (line.rfind(path + ": ", 0) == 0) line.erase(0, path.size() + 2);
  return line;
}

ProbeLines SplitLines(const std::string& text, const std::string& path) {
  ProbeLines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos && line.find(' ') > equals)
      lines.values[line.substr(0, equals)] = line.substr(equals + 1);
    else if (!line.empty())
      lines.other += (lines.other.empty() ? "" : "; ") + Reason(line, path);
  }
  return lines;
}

}  // namespace

FrameRate ParseFrameRate(const std::string& text) {
  const std::size_t slash = text.find('/');
  const double value = slash == std::string::npos
                           ? ParseNumber(text)
                           : ParseNumber(text.substr(0, slash)) / ParseNumber(text.substr(slash + 1));
  // Written as a negation so that the NaN from "0/0" fails too; a plain test for value <= 0 would
  // let it through.
  if (!(value > 0) || value > 1000) throw HostError("frame rate \"" + text + "\" is not from 0 to 1000");
  return {text, value};
}

ClipInfo ProbeClip(const std::string& path) {
  ChildProcess ffprobe({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                        "stream=codec_name,width,height,avg_frame_rate,r_frame_rate:stream_tags=alpha_mode:"
                        "format=duration",
                        "-of", "default=noprint_wrappers=1", path},
                       platform::PipeEnd::ChildOutput, true);
  const ProbeLines lines = SplitLines(ffprobe.ReadAll(), path);
  if (ffprobe.Finish() != 0) {
    const std::string& reason = lines.other;
    if (reason.find("Invalid data found") != std::string::npos)
      throw HostError(path + " is not a video file ffmpeg can read; ffmpeg says: " + reason);
    throw HostError("cannot read the clip " + path + (reason.empty() ? "" : ": " + reason));
  }
  const auto value = [&](const std::string& key) {
    const auto found = lines.values.find(key);
    return found == lines.values.end() ? std::string() : found->second;
  };
  if (value("width").empty()) throw HostError(path + " holds no video");
  ClipInfo info;
  info.codec = value("codec_name");
  info.size = ParseSize(value("width") + "x" + value("height"));
  // The average rate is the truer one where a container gives it; WebM does not.
  for (const char* key : {"avg_frame_rate", "r_frame_rate"}) {
    try {
      info.rate = ParseFrameRate(value(key));
      break;
    } catch (const HostError&) {
      // "0/0" when the container does not say; the next key, else --fps, decides.
    }
  }
  const std::string duration = value("duration");
  info.duration = duration.empty() || duration == "N/A" ? 0 : ParseNumber(duration);
  info.vpxAlpha = (info.codec == "vp8" || info.codec == "vp9") && value("TAG:alpha_mode") == "1";
  return info;
}

}  // namespace fxhost
