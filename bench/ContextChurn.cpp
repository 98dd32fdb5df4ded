// context-churn: the soak's context losses without a plug-in. Loses the GL context N
// times exactly as `fxhost soak` does (the host's target and inputs destroyed with the
// context, a new context, new objects, a new census) and prints the resident memory
// as it goes, so that growth seen in a soak with context losses can be put down to the
// plug-in or to the GL stack beneath it. --context-only makes and destroys bare
// contexts, without the host's objects.
//   context-churn [--cycles N] [--report-every R] [--context-only]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>

#include "host/core/context/GlContext.h"
#include "host/soak/SoakContext.h"
#include "platform/ProcessMemory.h"

namespace {

double Megabytes(std::optional<std::uint64_t> bytes) {
  return bytes ? static_cast<double>(*bytes) / (1024.0 * 1024.0) : -1.0;
}

void PrintMemory(int cycle) {
  std::printf("cycle %5d  resident %7.1f MB  heap %7.1f MB\n", cycle, Megabytes(platform::ResidentBytes()),
              Megabytes(platform::HeapBytesInUse()));
  std::fflush(stdout);
}

int Count(const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value < 1 || value > 1000000) {
    std::fprintf(stderr, "not a count: %s\n", text);
    std::exit(2);
  }
  return static_cast<int>(value);
}

}  // namespace

int main(int argc, char** argv) {
  int cycles = 250;
  int reportEvery = 0;
  bool contextOnly = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--cycles") == 0 && i + 1 < argc) cycles = Count(argv[++i]);
    else if (std::strcmp(argv[i], "--report-every") == 0 && i + 1 < argc) reportEvery = Count(argv[++i]);
    else if (std::strcmp(argv[i], "--context-only") == 0) contextOnly = true;
    else {
      std::fprintf(stderr, "usage: context-churn [--cycles N] [--report-every R] [--context-only]\n");
      return 2;
    }
  }
  if (reportEvery == 0) reportEvery = cycles >= 10 ? cycles / 10 : 1;

  try {
    // The soak's first viewport; its host objects are sized from it.
    std::optional<fxhost::SoakContext> soak;
    std::optional<fxhost::GlContext> bare;
    if (contextOnly) bare.emplace();
    else soak.emplace(fxhost::Size{64, 36});
    std::printf("context-churn: %d context losses, %s\n", cycles,
                contextOnly ? "bare contexts" : "with the soak's host objects");
    PrintMemory(0);
    for (int cycle = 1; cycle <= cycles; ++cycle) {
      if (contextOnly) {
        bare.reset();
        bare.emplace();
      } else {
        soak->Lose();
      }
      if (cycle % reportEvery == 0 || cycle == cycles) PrintMemory(cycle);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "context-churn: %s\n", error.what());
    return 1;
  }
  return 0;
}
