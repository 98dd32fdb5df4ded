// FF_GET_THUMBNAIL as hosts call it, careful and careless: the size, then the
// pixels, and neither a missing request nor a buffer declared too small may make
// the plug-in write where it should not.

#include <algorithm>
#include <cstdint>

#include "host/check/CheckSupport.h"

namespace fxhost {
namespace {

constexpr FFUInt32 kLargestSide = 4096;
constexpr std::size_t kGuardBytes = 64;
constexpr std::uint8_t kGuard = 0xA5;

struct Answer {
  FFResult result;
  GetThumbnailStruct request;
  std::vector<std::uint8_t> buffer;  // the pixels asked for, then the guard
};

// GET_THUMBNAIL into a buffer of width x height pixels declared as such, each byte
// first set to `fill`, the guard bytes after it to kGuard.
Answer AskPixels(const PluginLibrary& library, FFUInt32 width, FFUInt32 height, std::uint8_t fill) {
  const std::size_t bytes = std::size_t{width} * height * 4;
  Answer answer{FF_FAIL, {width, height, nullptr}, std::vector<std::uint8_t>(bytes + kGuardBytes, kGuard)};
  std::fill_n(answer.buffer.begin(), bytes, fill);
  answer.request.rgbaPixelBuffer = answer.buffer.data();
  answer.result = library.CallPointer(FF_GET_THUMBNAIL, &answer.request).UIntValue;
  return answer;
}

bool GuardIntact(const Answer& answer, std::size_t from) {
  return std::all_of(answer.buffer.begin() + static_cast<std::ptrdiff_t>(from), answer.buffer.end(),
                     [](std::uint8_t b) { return b == kGuard; });
}

void CheckPixels(const PluginLibrary& library, FFUInt32 width, FFUInt32 height, Failures& failures) {
  const std::size_t bytes = std::size_t{width} * height * 4;
  // Two buffers filled differently must come back the same: every byte was written.
  const Answer zeros = AskPixels(library, width, height, 0x00);
  const Answer ones = AskPixels(library, width, height, 0xFF);
  ExpectResult(failures, zeros.result, FF_SUCCESS, "GET_THUMBNAIL with a buffer of its size");
  ExpectResult(failures, ones.result, FF_SUCCESS, "GET_THUMBNAIL a second time");
  if (zeros.request.width != width || zeros.request.height != height)
    failures.push_back("GET_THUMBNAIL with the pixels answered another size");
  if (!std::equal(zeros.buffer.begin(), zeros.buffer.begin() + static_cast<std::ptrdiff_t>(bytes), ones.buffer.begin()))
    failures.push_back("GET_THUMBNAIL left bytes of the buffer unwritten (or answered other pixels twice)");
  if (!GuardIntact(zeros, bytes) || !GuardIntact(ones, bytes))
    failures.push_back("GET_THUMBNAIL wrote past the end of a buffer of its own size");
}

// A buffer declared narrower or lower than the picture must get FF_FAIL and no byte.
void CheckTooSmall(const PluginLibrary& library, FFUInt32 width, FFUInt32 height, Failures& failures) {
  const struct { FFUInt32 width, height; const char* what; } small[] = {
      {width - 1, height, "one pixel narrower"}, {width, height - 1, "one row lower"}, {0, 0, "declared 0x0"}};
  for (const auto& declared : small) {
    const Answer answer = AskPixels(library, declared.width, declared.height, kGuard);
    ExpectResult(failures, answer.result, FF_FAIL, std::string("GET_THUMBNAIL into a buffer ") + declared.what);
    if (!GuardIntact(answer, 0))
      failures.push_back(std::string("GET_THUMBNAIL wrote into a buffer ") + declared.what);
  }
}

}  // namespace

void CheckThumbnail(const CheckContext& c, Failures& failures) {
  ExpectResult(failures, c.library.CallPointer(FF_GET_THUMBNAIL, nullptr).UIntValue, FF_FAIL,
               "GET_THUMBNAIL without a request");
  GetThumbnailStruct size{123, 45, nullptr};
  const FFResult sizeResult = c.library.CallPointer(FF_GET_THUMBNAIL, &size).UIntValue;
  if (sizeResult != FF_SUCCESS) {
    // No thumbnail is allowed, said the protocol's way.
    if (sizeResult != FF_FAIL || size.width != 0 || size.height != 0)
      failures.push_back("GET_THUMBNAIL without a thumbnail must answer FF_FAIL and 0x0");
    return;
  }
  if (size.width == 0 || size.height == 0 || size.width > kLargestSide || size.height > kLargestSide) {
    failures.push_back("GET_THUMBNAIL answered the size " + std::to_string(size.width) + "x" +
                       std::to_string(size.height));
    return;
  }
  CheckPixels(c.library, size.width, size.height, failures);
  CheckTooSmall(c.library, size.width, size.height, failures);
}

}  // namespace fxhost
