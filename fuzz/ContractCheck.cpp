/*
 * Compares what GL or the loader reports after a step with what the host recorded before it, and
 * ends the process on a difference. Two of the checks gather every problem as text first, so that
 * one abort shows them together. The GL checks read whichever context is current, so the caller
 * must have made the right one current.
 */
#include "fuzz/ContractCheck.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace fxfuzz {

void ExpectContractKept(const fxhost::ExpectedGlState& expected, FFUInt32 code, void* id) {
  std::vector<std::string> violations = fxhost::CheckGlState(expected);
  if (const GLenum error = glGetError(); error != GL_NO_ERROR)
    violations.push_back("GL error " + std::to_string(error) + " pending");
  if (violations.empty()) return;
  std::fprintf(stderr, "after plugMain(%u, ..., %p):\n", code, id);
  for (const std::string& violation : violations) std::fprintf(stderr, "  %s\n", violation.c_str());
  std::abort();
}

// EnterGlCall runs this just before the plug-in gets control, so that ExpectContractKept does not
// charge the plug-in with an error the host raised.
void ExpectNoGlError(const char* when) {
  if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
    std::fprintf(stderr, "harness fault: GL error %u after %s\n", error, when);
    std::abort();
  }
}

void ExpectCensusAt(const fxhost::ObjectCensus& baseline) {
  const fxhost::CensusChange change = fxhost::Compare(baseline, fxhost::TakeCensus());
  if (change.Empty()) return;
  std::fprintf(stderr, "GL objects after every instance was destroyed: %s\n", fxhost::Describe(change).c_str());
  std::abort();
}

// The caller takes `entry` before the unload; by now it is just a number to look up and must not
// be called.
void ExpectUnloaded(const void* entry) {
  if (!platform::AddressInLoadedLibrary(entry)) return;
  std::fprintf(stderr, "the plug-in stayed loaded after its unload\n");
  std::abort();
}

void ExpectUnloadLeftAlone(const char* context, const fxhost::ObjectCensus& before,
                           const fxhost::KnownContents& objects) {
  // A census tells which objects are alive, not what is in them, so changed contents need a check
  // of their own.
  std::vector<std::string> problems = objects.Check();
  if (const fxhost::CensusChange change = fxhost::Compare(before, fxhost::TakeCensus()); !change.Empty())
    problems.push_back("GL objects: " + fxhost::Describe(change));
  if (const GLenum error = glGetError(); error != GL_NO_ERROR)
    problems.push_back("GL error " + std::to_string(error) + " pending");
  if (problems.empty()) return;
  std::fprintf(stderr, "in %s after the plug-in's unload:\n", context);
  for (const std::string& problem : problems) std::fprintf(stderr, "  %s\n", problem.c_str());
  std::abort();
}

}  // namespace fxfuzz
