/*
 * Reduces the memory readings of a soak to a few figures and a verdict. RecordCycleEnd keeps a
 * window of resident readings, whose minimum is the end figure, and copies that figure when the
 * settling cycle ends. RecordLive feeds the peak and the object count. MemoryFailure compares the
 * two floors, while the heap figures are only printed.
 */
#include "host/soak/SoakLedger.h"

#include <algorithm>
#include <cstdio>

namespace fxhost {
namespace {

constexpr std::size_t kFloorCycles = 25;  // the context-loss period by default

std::string Optional(const std::optional<std::uint64_t>& bytes) { return bytes ? Megabytes(*bytes) : "unknown"; }

}  // namespace

std::string Megabytes(std::uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return text;
}

SoakLedger::SoakLedger(int settlingCycle, std::optional<std::uint64_t> allowedGrowth)
    : settlingCycle_(settlingCycle), allowedGrowth_(allowedGrowth) {}

void SoakLedger::RecordLive(std::optional<std::uint64_t> residentBytes, const std::optional<ObjectCensus>& census) {
  // The flag is never cleared: one missing resident reading fails the verdict when growth is
  // judged.
  if (!residentBytes) unreadable_ = true;
  else peak_ = std::max(peak_.value_or(0), *residentBytes);
  if (census) liveObjects_ = Total(*census);
}

void SoakLedger::RecordCycleEnd(int cycle, std::optional<std::uint64_t> residentBytes,
                                std::optional<std::uint64_t> heapBytes) {
  heapAtEnd_ = heapBytes;
  // Heap figures are single readings, not floors of a window.
  if (cycle == settlingCycle_) heapAtSettling_ = heapBytes;
  if (!residentBytes) {
    unreadable_ = true;
    // The window and the end figure stay as they were; if this is the settling cycle, its figure
    // stays empty.
    return;
  }
  peak_ = std::max(peak_.value_or(0), *residentBytes);
  recent_.push_back(*residentBytes);
  if (recent_.size() > kFloorCycles) recent_.pop_front();
  // Readings of 80, 84 and 82 MB give 80; a later 90 changes nothing until the lower ones have
  // left the window.
  atEnd_ = *std::min_element(recent_.begin(), recent_.end());
  if (cycle == settlingCycle_) atSettling_ = atEnd_;
}

std::string SoakLedger::Line() const {
  std::string line = "resident " + Optional(atEnd_) + " (peak " + Optional(peak_) + "), heap " + Optional(heapAtEnd_);
  if (liveObjects_) line += ", " + std::to_string(*liveObjects_) + " GL objects with instances";
  return line;
}

std::string SoakLedger::MemorySummary() const {
  std::string text = "resident memory: " + Optional(atSettling_) + " after cycle " + std::to_string(settlingCycle_) +
                     ", " + Optional(atEnd_) + " at the end, peak " + Optional(peak_);
  if (atSettling_ && atEnd_) {
    // Converted before subtracting, because the unsigned difference would wrap when memory shrank.
    const double growth = (static_cast<double>(*atEnd_) - static_cast<double>(*atSettling_)) / 1024.0;
    char figure[48];
    std::snprintf(figure, sizeof figure, " (%+.0f kB)", growth);
    text += figure;
  }
  if (!allowedGrowth_) text += ", not judged";
  text += "\nheap in use: " + Optional(heapAtSettling_) + " after cycle " + std::to_string(settlingCycle_) + ", " +
          Optional(heapAtEnd_) + " at the end";
  return text;
}

std::optional<std::string> SoakLedger::MemoryFailure() const {
  if (!allowedGrowth_) return std::nullopt;
  // Has to come before the comparison, which reads both optionals.
  if (unreadable_ || !atSettling_ || !atEnd_) return "resident memory could not be read";
  // Adding the allowance keeps a shrinking figure from wrapping: from 80 MB with 8 MB allowed, 88
  // MB still passes.
  if (*atEnd_ > *atSettling_ + *allowedGrowth_)
    return "resident memory grew by " + Megabytes(*atEnd_ - *atSettling_) + " after cycle " +
           std::to_string(settlingCycle_) + ", more than " + Megabytes(*allowedGrowth_);
  return std::nullopt;
}

}  // namespace fxhost
