#include "fuzz/ContractCheck.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

}  // namespace fxfuzz
