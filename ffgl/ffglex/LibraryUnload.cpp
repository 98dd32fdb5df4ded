/*
 * Holds one atomic flag, readable from any thread, that nothing here resets.
 */
#include "ffgl/ffglex/LibraryUnload.h"

#include <atomic>

namespace ffglex {
namespace {

std::atomic<bool> unloading{false};

}  // namespace

bool LibraryUnloading() { return unloading; }

void MarkLibraryUnloading() { unloading = true; }

}  // namespace ffglex
