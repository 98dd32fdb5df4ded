// fxhost soak: instances made, driven, resized and destroyed in a loop, with the GL
// context lost now and then, while resident memory and the GL objects are watched;
// with --rescan, the plug-in unloaded with instances alive and loaded again instead.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>

#include "host/Commands.h"
#include "host/core/base/HostError.h"
#include "host/soak/RescanCycle.h"
#include "host/soak/SoakCycle.h"
#include "host/soak/SoakLedger.h"
#include "host/soak/SoakWatchdog.h"
#include "platform/Platform.h"
#include "platform/ProcessMemory.h"

namespace fxhost {
namespace {

constexpr int kReports = 20;  // progress lines over a run, unless --report-every says
// Resident growth allowed after settling, unless --max-growth says: allocators keep
// some slack, a leak of a kilobyte per cycle passes it within a thousand cycles.
constexpr double kMaxGrowthMegabytes = 1.0;
// A cycle takes seconds, under the sanitizers tens of them: one that runs for minutes hangs.
constexpr std::chrono::seconds kCycleAllowed{300};

// Empty for `--max-growth off`: memory is shown but not judged, for a run whose growth
// is known to be the GL stack's (Wine's WGL keeps some memory per context made).
std::optional<std::uint64_t> MaxGrowthBytes(const Options& options) {
  const auto text = options.Value("max-growth");
  if (text == "off") return std::nullopt;
  const double megabytes = text ? ParseNumber(*text) : kMaxGrowthMegabytes;
  if (megabytes < 0) throw HostError("--max-growth must not be negative");
  return static_cast<std::uint64_t>(megabytes * 1024.0 * 1024.0);
}

// The cycle whose floor memory is judged from: the tenth part of the run, at most the
// hundredth, unless --settle says (a short run on a driver that warms up slowly).
int SettlingCycle(const Options& options, int cycles) {
  const int fallback = std::clamp(cycles / 10, 1, 100);
  const int settle = options.Count("settle", fallback, 1);
  if (settle > cycles) throw HostError("--settle must not exceed --cycles");
  return settle;
}

SoakSettings ReadSettings(const Options& options) {
  SoakSettings settings;
  settings.cycles = options.Count("cycles", settings.cycles, 1);
  if (const auto size = options.Value("size")) settings.size = ParseSize(*size);
  settings.framesPerStep = options.Count("frames", settings.framesPerStep, 1);
  settings.contextLossEvery = options.Count("context-loss-every", settings.contextLossEvery, 1);
  settings.requests = ReadParameterRequests(options);
  return settings;
}

void PrintProgress(int cycle, const SoakSettings& settings, double seconds, const SoakLedger& ledger,
                   const SoakFailures& failures) {
  std::printf("cycle %5d/%d  %6.1f min  %6.1f cycles/min  %s, %d failures\n", cycle, settings.cycles, seconds / 60.0,
              cycle * 60.0 / std::max(seconds, 1e-9), ledger.Line().c_str(), failures.Count());
  std::fflush(stdout);
}

// The figures at the end, `objects` (what GL objects the run left), every failure kept,
// and PASS or FAIL; answers whether it passed.
bool PrintVerdict(const SoakLedger& ledger, const std::string& objects, const SoakFailures& failures) {
  std::printf("%s\n", ledger.MemorySummary().c_str());
  std::printf("%s\n", objects.c_str());
  std::printf("failures: %d\n", failures.Count());
  for (const std::string& failure : failures.Kept()) std::printf("  %s\n", failure.c_str());
  const std::optional<std::string> memory = ledger.MemoryFailure();
  if (memory) std::printf("  %s\n", memory->c_str());
  const bool passed = failures.Count() == 0 && !memory;
  std::printf("%s\n", passed ? "PASS" : "FAIL");
  return passed;
}

// Cycles 1 to N of `runCycle` (given its number and whether to count GL objects),
// memory booked after each, progress every R-th; answers the seconds taken.
double RunCycles(const SoakSettings& settings, int reportEvery, SoakLedger& ledger, const SoakFailures& failures,
                 const std::function<LiveFigures(int, bool)>& runCycle) {
  SoakWatchdog watchdog(kCycleAllowed);
  const double start = platform::MonotonicSeconds();
  for (int cycle = 1; cycle <= settings.cycles; ++cycle) {
    watchdog.CycleStarted(cycle);
    const bool report = cycle % reportEvery == 0 || cycle == settings.cycles;
    const LiveFigures live = runCycle(cycle, report);
    ledger.RecordLive(live.residentBytes, live.census);
    platform::ReturnFreeMemory();
    ledger.RecordCycleEnd(cycle, platform::ResidentBytes(), platform::HeapBytesInUse());
    if (report) PrintProgress(cycle, settings, platform::MonotonicSeconds() - start, ledger, failures);
  }
  return platform::MonotonicSeconds() - start;
}

void PrintDuration(int cycles, double seconds) {
  const double minutes = seconds / 60.0;
  std::printf("\ncycles: %d in %.1f min (%.1f per minute, %.2f s each)", cycles, minutes,
              cycles / std::max(minutes, 1e-9), seconds / cycles);
}

// Every cycle loads the library and unloads it with instances alive (RescanCycle).
int RescanSoak(const std::string& path, const SoakSettings& settings, int reportEvery, SoakLedger& ledger) {
  std::printf("soak: %s loaded and unloaded with instances alive, %d cycles from %dx%d, frames per step %d\n",
              path.c_str(), settings.cycles, settings.size.width, settings.size.height, settings.framesPerStep);
  SoakFailures failures;
  RescanCycle rescan(path, settings, failures);
  const double seconds = RunCycles(settings, reportEvery, ledger, failures,
                                   [&](int cycle, bool report) { return rescan.Run(cycle, report); });
  PrintDuration(settings.cycles, seconds);
  std::printf("\n");
  const std::string objects = "GL objects in the host's other context at the end: " +
                              DescribeCounts(rescan.HostCensusNow()) +
                              "; before the first load: " + DescribeCounts(rescan.HostBaseline());
  return PrintVerdict(ledger, objects, failures) ? 0 : 1;
}

}  // namespace

int CommandSoak(const Options& options) {
  options.RequireKnown({"cycles", "size", "frames", "context-loss-every", "report-every", "max-growth", "settle",
                        "rescan", "look", "set"});
  const SoakSettings settings = ReadSettings(options);
  const int reportEvery = options.Count("report-every", std::max(1, settings.cycles / kReports), 1);
  SoakLedger ledger(SettlingCycle(options, settings.cycles), MaxGrowthBytes(options));
  if (options.Flag("rescan")) return RescanSoak(options.Positional()[1], settings, reportEvery, ledger);

  PluginLibrary library(options.Positional()[1]);
  PluginHost host(library);
  const PluginInfo info = host.StartUp();
  std::printf("soak: %s, %d cycles from %dx%d, frames per step %d, context lost every %d cycles\n",
              info.name.c_str(), settings.cycles, settings.size.width, settings.size.height,
              settings.framesPerStep, settings.contextLossEvery);

  SoakContext context(settings.size);
  SoakFailures failures;
  SoakCycle soakCycle(host, context, settings, failures);
  const double seconds = RunCycles(settings, reportEvery, ledger, failures,
                                   [&](int cycle, bool report) { return soakCycle.Run(cycle, report); });
  failures.StartCycle(settings.cycles);
  failures.ExpectSuccess(host.Deinitialise(), "DEINITIALISE");
  PrintDuration(settings.cycles, seconds);
  std::printf(", %d context losses\n", context.Losses());
  const std::string objects = "GL objects at the end: " + DescribeCounts(TakeCensus()) +
                              "; before the first instance: " + DescribeCounts(context.Baseline());
  return PrintVerdict(ledger, objects, failures) ? 0 : 1;
}

}  // namespace fxhost
