#include "fuzz/HostSession.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "fuzz/ContractCheck.h"
#include "fuzz/ParameterRace.h"
#include "fuzz/ResultReader.h"
#include "platform/Platform.h"

namespace fxfuzz {
namespace {

// The calls of a host's sessions come first, so that most steps make one; then every
// code there is, with the retired, unused and unknown ones.
constexpr FFUInt32 kCodes[] = {
    18, 18, 17, 17, 17, 17, 19, 23, 8, 8, 8, 20, 38, 7, 9,
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
    26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51,
    52, 255, 9999, 0x80000000u, 0xFFFFFFFFu,
};
// Step bytes from here on are the host's own events rather than plugMain codes.
constexpr std::uint8_t kReload = 0xF0;        // to 0xF3
constexpr std::uint8_t kRacingRelease = 0xF4;  // to 0xF7
constexpr std::uint8_t kContextLoss = 0xF8;   // and above
constexpr int kMaxSteps = 64;
// Frames and instantiations cost the software rasteriser a few hundred ms each (the
// analysis passes work at a fixed size whatever the viewport): a session makes at
// most this many, so that one input stays within seconds.
constexpr int kMaxCostlyCalls = 12;
// A reload starts the plug-in up again and draws a warm-up frame in a new context.
constexpr int kReloadCost = 3;

bool IsGlCall(FFUInt32 code) {
  return code == FF_PROCESS_OPENGL || code == FF_INSTANTIATE_GL || code == FF_DEINSTANTIATE_GL ||
         code == FF_RESIZE;
}

// FX_FUZZ_TRACE set: every call to stderr, to follow a finding's input.
const bool kTrace = platform::GetEnv("FX_FUZZ_TRACE").has_value();

}  // namespace

void HostSession::Run() {
  expected_ = host_.EnterPlainGlCall();
  for (int step = 0; step < kMaxSteps && !in_.Empty(); ++step) Step();
  TearDown();
}

void HostSession::Step() {
  const std::uint8_t choice = in_.Byte();
  if (choice >= kContextLoss) return LoseContext();
  if (choice >= kRacingRelease) return RaceRelease();
  if (choice >= kReload) return Reload();
  const FFUInt32 code = kCodes[choice % std::size(kCodes)];
  if (code == FF_INSTANTIATE_GL && instances_.Full()) return;
  if (code == FF_INSTANTIATE_GL || code == FF_PROCESS_OPENGL) {
    if (costlyCalls_ == kMaxCostlyCalls) return;
    ++costlyCalls_;
  }
  Call(code, instances_.PickId(in_));
}

void HostSession::Call(FFUInt32 code, void* id) {
  if (IsGlCall(code)) expected_ = host_.EnterGlCall(in_);
  const CallInput input(code, in_, host_, expected_.framebuffer, clock_);
  Make(code, input, id, expected_);
}

void HostSession::LoseContext() {
  const std::vector<LiveInstance> lost = instances_.Live();
  costlyCalls_ = std::min(kMaxCostlyCalls, costlyCalls_ + static_cast<int>(lost.size()));
  for (const LiveInstance& instance : lost) {
    expected_ = host_.EnterGlCall(in_);
    Make(FF_DEINSTANTIATE_GL, CallInput(), instance.id, expected_);
  }
  for (const LiveInstance& instance : lost) {
    expected_ = host_.EnterGlCall(in_);
    Make(FF_INSTANTIATE_GL, CallInput(instance.viewport), nullptr, expected_);
  }
}

void HostSession::Reload() {
  if (costlyCalls_ + kReloadCost > kMaxCostlyCalls || !host_.MayReload()) return;
  costlyCalls_ += kReloadCost;
  if (kTrace) std::fprintf(stderr, "unload with %zu instances alive, load again\n", instances_.Live().size());
  host_.Reload(in_);
  instances_.Unloaded();
  expected_ = host_.EnterPlainGlCall();
}

void HostSession::RaceRelease() {
  if (instances_.Live().empty()) return;
  void* const id = instances_.Live()[in_.Byte() % instances_.Live().size()].id;
  const ParameterRace race(host_, in_);
  expected_ = host_.EnterGlCall(in_);
  if (kTrace) std::fprintf(stderr, "parameters set on %p while it is released:\n", id);
  race.Run(id, [&] { Make(FF_DEINSTANTIATE_GL, CallInput(), id, expected_); });
}

void HostSession::Make(FFUInt32 code, const CallInput& input, void* id, const fxhost::ExpectedGlState& expected) {
  const double start = kTrace ? platform::MonotonicSeconds() : 0.0;
  const FFMixed result = host_.Library().CallPointer(code, input.Value().PointerValue, id);
  if (kTrace)
    std::fprintf(stderr, "plugMain(%u, %p, %p) -> %p  %.1f ms\n", code, input.Value().PointerValue, id,
                 result.PointerValue, (platform::MonotonicSeconds() - start) * 1000.0);
  ExpectContractKept(expected, code, id);
  ReadAsHost(code, result);
  if (code == FF_INSTANTIATE_GL && !fxhost::IsFailPointer(result))
    instances_.Created(result.PointerValue, input.Viewport());
  if (code == FF_DEINSTANTIATE_GL && result.UIntValue == FF_SUCCESS) instances_.Destroyed(id);
}

void HostSession::TearDown() {
  const std::vector<LiveInstance> remaining = instances_.Live();
  for (const LiveInstance& instance : remaining) {
    expected_ = host_.EnterPlainGlCall();
    Make(FF_DEINSTANTIATE_GL, CallInput(), instance.id, expected_);
  }
  ExpectCensusAt(host_.Baseline());
}

}  // namespace fxfuzz
