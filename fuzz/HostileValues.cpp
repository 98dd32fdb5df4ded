/*
 * Turns input bytes into call arguments, mostly by picking from short tables of edge values. In
 * the float, seconds and index pickers the byte 0xFF takes raw bits from the bytes that follow
 * instead, which reaches values the tables lack. The only state carried from call to call is the
 * caller's clock.
 */
#include "fuzz/HostileValues.h"

#include <bit>
#include <iterator>
#include <limits>

namespace fxfuzz {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kFloats[] = {0.0f, 1.0f, 0.5f, 2.0f, 3.0f, 0.05f, 0.2f, 7.0f, 21.0f, -1.0f, -0.0f, 1e-7f,
                             1e6f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN(),
                             kInf, -kInf};

constexpr double kDoubleInf = std::numeric_limits<double>::infinity();
constexpr double kSeconds[] = {0.0, -1.0, 1e9, 1e300, -1e300, std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::quiet_NaN(),
                               kDoubleInf, -kDoubleInf};

// Accepted sizes stay small so that a frame costs little; the rest are refused.
constexpr FFUInt32 kSizes[] = {0, 1, 2, 3, 17, 40, 64, 300, 16385, 100000, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
// Zero stands twice to come up more often. At the top of the range, adding even a width of 1 wraps
// round to 0.
constexpr FFUInt32 kOffsets[] = {0, 0, 1, 5, 63, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
constexpr FFUInt32 kBufferSizes[] = {0, 1, 2, 15, 16, 17, 64, 256};

}  // namespace

// The table has 20 entries: a byte of 36 gives entry 16, a NaN.
float PickFloat(ByteReader& in) {
  const std::uint8_t choice = in.Byte();
  if (choice == 0xFF) return BitsToFloat(in.Word());
  return kFloats[choice % std::size(kFloats)];
}

// Half of the byte values move the clock on. The odd times are returned without being stored, so a
// NaN or infinity does not spoil the frames after it.
double PickSeconds(ByteReader& in, double& clock) {
  const std::uint8_t choice = in.Byte();
  if (choice < 128) return clock += 1.0 / 60.0;
  if (choice == 0xFF) return std::bit_cast<double>(in.LongWord());
  return kSeconds[choice % std::size(kSeconds)];
}

FFUInt32 PickIndex(ByteReader& in, FFUInt32 count) {
  const std::uint8_t choice = in.Byte();
  // With no parameters there is no valid index, and the test also avoids a division by zero. For a
  // count of 5, byte 12 gives index 2, while byte 226 falls through to entry 1 below, which is 6.
  if (choice < 224 && count > 0) return choice % count;
  if (choice == 0xFF) return in.Word();
  const FFUInt32 beyond[] = {count, count + 1, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
  return beyond[choice % std::size(beyond)];
}

FFGLViewportStruct PickViewportStruct(ByteReader& in) {
  FFGLViewportStruct viewport{};
  viewport.x = in.Pick(kOffsets);
  viewport.y = in.Pick(kOffsets);
  viewport.width = in.Pick(kSizes);
  viewport.height = in.Pick(kSizes);
  return viewport;
}

FFUInt32 PickBufferSize(ByteReader& in) { return in.Pick(kBufferSizes); }

std::string PickText(ByteReader& in) {
  std::string text(in.Byte() % 41, ' ');
  // Setting the lowest bit rules out NUL, which would end the text early: 0x00 becomes 0x01.
  for (char& c : text) c = static_cast<char>(in.Byte() | 1);
  return text;
}

}  // namespace fxfuzz
