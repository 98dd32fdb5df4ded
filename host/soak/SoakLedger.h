#pragma once
// The figures of a soak as it runs: resident memory at the end of every cycle and while
// instances lived, the GL objects alive, and the verdict on memory: it must stay flat
// from the end of a settling cycle (the hundredth, or the tenth part of a shorter run,
// unless told) to the end. The driver's allocations come and go by megabytes from one cycle to the
// next, so each of the two figures is the lowest of the last few cycles up to it: a
// leak lifts that floor, passing noise does not.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "host/core/gl/ObjectCensus.h"

namespace fxhost {

class SoakLedger {
 public:
  // `allowedGrowth` in bytes, from the settling cycle's floor to the end's; empty when
  // memory is only shown, not judged.
  SoakLedger(int settlingCycle, std::optional<std::uint64_t> allowedGrowth);

  int SettlingCycle() const { return settlingCycle_; }
  void RecordLive(std::optional<std::uint64_t> residentBytes, const std::optional<ObjectCensus>& census);
  // `heapBytes` is told, not judged: it shows whose memory grows when resident does.
  void RecordCycleEnd(int cycle, std::optional<std::uint64_t> residentBytes, std::optional<std::uint64_t> heapBytes);

  // "resident 81.2 MB (peak 83.0 MB), heap 3.1 MB, 143 GL objects with instances"
  std::string Line() const;
  // The summary lines about memory; a failure reason when it grew too much or was not
  // readable, else empty.
  std::string MemorySummary() const;
  std::optional<std::string> MemoryFailure() const;

 private:
  int settlingCycle_;
  std::optional<std::uint64_t> allowedGrowth_;
  bool unreadable_ = false;
  std::deque<std::uint64_t> recent_;  // the last cycles' ends
  std::optional<std::uint64_t> atSettling_, atEnd_, peak_;
  std::optional<std::uint64_t> heapAtSettling_, heapAtEnd_;
  std::optional<std::size_t> liveObjects_;
};

std::string Megabytes(std::uint64_t bytes);  // "81.2 MB"

}  // namespace fxhost
