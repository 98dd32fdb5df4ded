// Text and file parameters: the host's strings are copied, and whatever string or file
// a host or a user hands over, the plug-in answers and keeps rendering.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "host/check/CheckSupport.h"
#include "host/core/media/ImageIO.h"
#include "host/core/media/SyntheticClip.h"

namespace fxhost {
namespace {

namespace fs = std::filesystem;

// The CRC-32 that PNG chunks carry, worked out bit by bit: the register starts as all ones and is
// inverted at the end. The text "123456789" gives 0xCBF43926.
std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    // The cast keeps a byte of 0x80 or more from being sign-extended into the upper 24 bits where
    // char is signed.
    crc ^= static_cast<std::uint8_t>(c);
    // 0u - (crc & 1u) is all ones when the lowest bit is set and 0 otherwise, so the polynomial is
    // applied only when a 1 is shifted out.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Overwrites four bytes in place, highest first: 60000 is 0xEA60 and becomes 00 00 EA 60. The
// string must already reach to at + 4.
void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>(value >> (24 - 8 * k));
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
  // The stream is a temporary, so the file is flushed and closed when this statement ends and can
  // be read right after.
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Files a user may pick for a file parameter that hold no usable picture, made in a
// folder of their own that goes with the object.
class BadFiles {
 public:
  BadFiles() {
    const fs::path good = folder_ / "good.png";
    WritePng(good.string(), SyntheticFrame(0, 64, 32, false));
    const std::string png = ReadBytes(good);
    // Half the file still begins with the PNG signature, so it passes for a picture until a reader
    // runs out of data.
    WriteBytes(folder_ / "truncated.png", std::string_view(png).substr(0, png.size() / 2));
    WriteBytes(folder_ / "not_a_picture.png", "this is text, not a picture\n");
    // A header that announces 60000 x 60000 (14 GB decoded) with a valid checksum,
    // before the picture data of 64 x 32: a plug-in must refuse it from the header.
    std::string huge = png;
    PutBigEndian(huge, 16, 60000);  // IHDR width, after the signature, length and type
    PutBigEndian(huge, 20, 60000);
    // The checksum covers the 4 type bytes and 13 data bytes from offset 12, and is stored right
    // behind them at 12 + 17 = 29. It has to follow both size changes, or a reader could refuse
    // the file for its checksum and never weigh the size.
    PutBigEndian(huge, 29, Crc32(std::string_view(huge).substr(12, 17)));
    WriteBytes(folder_ / "huge.png", huge);
  }

  struct Case {
    std::string what, path;
  };
  // The good picture comes last, so that the plug-in must still take a proper file after the bad
  // ones.
  std::vector<Case> Cases() const {
    return {{"a path that does not exist", (folder_ / "missing.png").string()},
            {"a folder", folder_.Path().string()},
            {"a file that is not a picture", (folder_ / "not_a_picture.png").string()},
            {"a truncated picture", (folder_ / "truncated.png").string()},
            {"a picture of 60000 x 60000", (folder_ / "huge.png").string()},
            {"a good picture", (folder_ / "good.png").string()}};
  }

 private:
  // Members are initialised before the constructor body runs, so the folder is there when the
  // files are written.
  ScratchFolder folder_;
};

struct Hostile {
  std::string what, text;
};

std::vector<Hostile> HostileTexts() {
  std::string lines;
  for (int k = 0; k < 40; ++k) lines += "line " + std::to_string(k) + "\n";
  // None of these texts contains a zero byte, which matters because they are handed over as C
  // strings and would end there.
  return {{"an empty text", ""},
          {"a text of 1 MB without newlines", std::string(1 << 20, 'W')},
          {"forty lines", lines},
          {"bytes that are not UTF-8", "\xff\xfe \xc3( \xed\xa0\x80 \xf4\x90\x80\x80 \xe2\x82"},
          {"only newlines", "\n\n\n"}};
}

// SET_PARAMETER with `text`, then a frame: both must succeed and leave the host's state.
void SetAndRender(Stage& stage, HostInstance& instance, const ParameterInfo& p, const std::string& text,
                  const std::string& what, int& frame, Failures& failures) {
  const std::string label = p.name + " set to " + what;
  ExpectResult(failures, instance.SetParamText(p.index, text.c_str()), FF_SUCCESS, "SET_PARAMETER " + label);
  // Long texts are compared over their first 1000 bytes only, so a plug-in that keeps just the
  // start of the 1 MB text can pass.
  const std::size_t shown = std::min<std::size_t>(text.size(), 1000);
  if (instance.GetParamText(p.index).value_or("").substr(0, shown) != text.substr(0, shown))
    failures.push_back(label + ": GET_PARAMETER does not answer the text set");
  stage.ClearToMarker();
  // `frame` belongs to the caller and keeps rising across settings and parameters, so the instance
  // never sees a frame number twice.
  ExpectResult(failures, stage.Frame(instance, frame++), FF_SUCCESS, "frame after " + label);
  stage.ExpectGlState(failures, "after a frame with " + label);
  stage.ExpectOnlyViewportWritten(failures, "frame after " + label);
  if (!instance.ParamDisplay(p.index)) failures.push_back(label + ": GET_PARAMETER_DISPLAY answered no text");
}

void CheckCopiesTheHostsBuffer(HostInstance& instance, const ParameterInfo& p, Failures& failures) {
  char buffer[] = "kept by the plug-in";
  ExpectResult(failures, instance.SetParamText(p.index, buffer), FF_SUCCESS, "SET_PARAMETER " + p.name);
  // Overwrites the 19 characters but not the terminating zero, so a plug-in that kept the pointer
  // would answer 19 '#' signs instead of reading past the buffer.
  std::fill(buffer, buffer + sizeof buffer - 1, '#');
  if (instance.GetParamText(p.index) != "kept by the plug-in")
    failures.push_back(p.name + ": the text changed with the host's buffer after SET_PARAMETER");
  // A refused NULL must leave the earlier text in place, which the next comparison confirms.
  ExpectResult(failures, instance.SetParamText(p.index, nullptr), FF_FAIL, "SET_PARAMETER " + p.name + " NULL");
  if (instance.GetParamText(p.index) != "kept by the plug-in")
    failures.push_back(p.name + ": SET_PARAMETER NULL changed the text");
}

}  // namespace

void CheckTextParameterMetadata(const CheckContext& c, Failures& failures) {
  const PluginLibrary& lib = c.library;
  for (const ParameterInfo& p : c.host.Parameters()) {
    const FFUInt32 count = lib.Call(FF_GET_NUM_FILE_PARAMETER_EXTENSIONS, p.index).UIntValue;
    if (p.type != FF_TYPE_FILE) {
      // The index is valid here, so the right answer is a count of 0, not FF_FAIL.
      ExpectResult(failures, count, 0, "GET_NUM_FILE_PARAMETER_EXTENSIONS of " + p.name);
      continue;
    }
    // FF_FAIL has its own test because, taken as a count, it is merely a large number.
    if (count == 0 || count == FF_FAIL) failures.push_back(p.name + " offers no file extensions");
    for (const std::string& extension : p.extensions)
      if (extension.empty() || extension.front() == '.') failures.push_back(p.name + " offers extension \"" + extension + "\"");
    // Extensions count from 0, so a parameter with 3 of them is asked for number 3, the first that
    // does not exist.
    GetFileParamExtensionStruct beyond{p.index, count};
    ExpectFailPointer(failures, lib.CallPointer(FF_GET_FILE_PARAMETER_EXTENSION, &beyond),
                      "GET_FILE_PARAMETER_EXTENSION past the last of " + p.name);
  }
  ExpectFailPointer(failures, lib.CallPointer(FF_GET_FILE_PARAMETER_EXTENSION, nullptr),
                    "GET_FILE_PARAMETER_EXTENSION NULL");
  ExpectResult(failures, lib.Call(FF_GET_NUM_FILE_PARAMETER_EXTENSIONS, c.host.ParameterCount()).UIntValue, FF_FAIL,
               "GET_NUM_FILE_PARAMETER_EXTENSIONS past the last parameter");
}

void CheckHostileTexts(const CheckContext& c, Failures& failures) {
  Stage stage;
  HostInstance instance(c.host, stage.Viewport(), stage.Target().Name());
  // Written once for all parameters and kept until the function returns, so the paths stay good
  // while the instance may still read them.
  const BadFiles files;
  int frame = 0;
  for (const ParameterInfo& p : c.host.Parameters()) {
    if (!CarriesText(p.type)) continue;
    // Has to come before the first SET_PARAMETER for this parameter, while it still holds what the
    // new instance gave it.
    if (instance.GetParamText(p.index) != p.defaultText)
      failures.push_back(p.name + ": a new instance does not hold the default text");
    CheckCopiesTheHostsBuffer(instance, p, failures);
    // File parameters get these texts too, as paths that are unlikely to name a file, and the real
    // files after them.
    for (const Hostile& hostile : HostileTexts()) SetAndRender(stage, instance, p, hostile.text, hostile.what, frame, failures);
    if (p.type == FF_TYPE_FILE)
      for (const BadFiles::Case& file : files.Cases()) SetAndRender(stage, instance, p, file.path, file.what, frame, failures);
    // Goes back to the default, so that the next parameter is tried without this one's last
    // hostile value in play.
    SetAndRender(stage, instance, p, p.defaultText, "its default", frame, failures);
  }
}

}  // namespace fxhost
