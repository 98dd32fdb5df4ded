// The libFuzzer entry points: the host is made once for the process, and each input
// is one host session against the plug-in built alongside (FX_FUZZ_PLUGIN).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "fuzz/FuzzHost.h"
#include "fuzz/HostSession.h"
#include "host/core/base/HostError.h"

namespace {

std::unique_ptr<fxfuzz::FuzzHost> host;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The plug-in's time follows SET_TIME, so an input replays the same frames.
  setenv("FX_CLOCK", "host", 1);
  try {
    host = std::make_unique<fxfuzz::FuzzHost>(FX_FUZZ_PLUGIN);
  } catch (const fxhost::HostError& error) {
    std::fprintf(stderr, "fuzzer set-up: %s\n", error.what());
    std::exit(2);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fxfuzz::ByteReader in(data, size);
  fxfuzz::HostSession(*host, in).Run();
  return 0;
}
