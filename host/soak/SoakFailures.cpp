/*
 * Collects what goes wrong in a soak. The Expect checks look at a call's result, the GL state, the
 * GL error queue or the living GL objects, and record nothing when the answer is as expected.
 * Every finding ends in Add, which labels it with the current cycle, so StartCycle has to come
 * before a cycle's checks.
 */
#include "host/soak/SoakFailures.h"

#include "host/core/base/Hex.h"
#include "host/core/plugin/GlStateCheck.h"

namespace fxhost {
namespace {

constexpr std::size_t kKept = 10;
constexpr int kErrorsRead = 8;  // a lost context may report its error on every read
constexpr std::size_t kObjectsNamed = 4;

}  // namespace

void SoakFailures::Add(const std::string& what) {
  ++count_;
  // Past the tenth failure only the count grows, so Count() can exceed the size of Kept().
  if (kept_.size() < kKept) kept_.push_back("cycle " + std::to_string(cycle_) + ": " + what);
}

void SoakFailures::ExpectSuccess(FFResult result, const std::string& what) {
  if (result != FF_SUCCESS) Add(what + " answered " + Hex(result));
}

void SoakFailures::ExpectGlState(const ExpectedGlState& expected, const std::string& what) {
  for (const std::string& violation : CheckGlState(expected)) Add("after " + what + ": " + violation);
  ExpectNoGlError(what);
}

void SoakFailures::ExpectNoGlError(const std::string& what) {
  for (int read = 0; read < kErrorsRead; ++read) {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) break;
    Add("after " + what + ": GL error " + Hex(error) + " pending");
  }
}

void SoakFailures::ExpectCensus(const ObjectCensus& expected, const std::string& when) {
  CensusChange change = Compare(expected, TakeCensus());
  if (change.Empty()) return;
  // A leak repeats every cycle: its first few objects say enough.
  const std::size_t count = change.created.size() + change.deleted.size();
  if (change.created.size() > kObjectsNamed) change.created.resize(kObjectsNamed);
  // Created objects take the places first: with 3 created and 5 deleted, one deleted object is
  // still named and the text ends in "and 4 more".
  if (change.created.size() + change.deleted.size() > kObjectsNamed)
    change.deleted.resize(kObjectsNamed - change.created.size());
  const std::size_t named = change.created.size() + change.deleted.size();
  Add("GL objects " + when + ": " + Describe(change) +
      (count > named ? " and " + std::to_string(count - named) + " more" : ""));
}

}  // namespace fxhost
