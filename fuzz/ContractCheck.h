#pragma once
// What the fuzzer counts as a finding besides a sanitizer report: a broken GL state
// contract, a GL error left pending, or GL objects outliving their instances. Each
// prints what it saw and aborts, which libFuzzer records as a crash.

#include "ffgl/FFGL.h"
#include "host/core/plugin/GlStateCheck.h"
#include "host/core/gl/KnownContents.h"
#include "host/core/gl/ObjectCensus.h"

namespace fxfuzz {

// After a plug-in call: the state the host expects back and no GL error pending.
void ExpectContractKept(const fxhost::ExpectedGlState& expected, FFUInt32 code, void* id);
// After the host's own GL calls: a fault of the harness, not of the plug-in.
void ExpectNoGlError(const char* when);
// After every instance is gone: the GL objects alive are those of the baseline.
void ExpectCensusAt(const fxhost::ObjectCensus& baseline);
// After the plug-in's unload: no loaded library holds `entry` (its plugMain).
void ExpectUnloaded(const void* entry);
// After the plug-in's unload, in `context` (current): the GL objects alive are those
// of `before`, and the host's `objects` hold what they held.
void ExpectUnloadLeftAlone(const char* context, const fxhost::ObjectCensus& before,
                           const fxhost::KnownContents& objects);

}  // namespace fxfuzz
