#pragma once
// What went wrong during a soak: every failure counted, the first few kept word for
// word (a fault that repeats every cycle would otherwise fill the screen), each with
// the cycle it happened in.

#include <string>
#include <vector>

#include "ffgl/FFGL.h"
#include "host/core/gl/ObjectCensus.h"
#include "host/core/plugin/GlStateCheck.h"

namespace fxhost {

class SoakFailures {
 public:
  void StartCycle(int cycle) { cycle_ = cycle; }

  void Add(const std::string& what);
  // A call that must succeed: adds "`what` answered 0x…" unless `result` is FF_SUCCESS.
  void ExpectSuccess(FFResult result, const std::string& what);
  // After a plug-in call that may touch GL: the host's state given back as expected,
  // and no GL error pending.
  void ExpectGlState(const ExpectedGlState& expected, const std::string& what);
  // No GL error pending after `what`.
  void ExpectNoGlError(const std::string& what);
  // The GL objects alive now are those of `expected`: adds "GL objects `when`: created
  // texture 12, ..." otherwise, naming the first few.
  void ExpectCensus(const ObjectCensus& expected, const std::string& when);

  int Count() const { return count_; }
  const std::vector<std::string>& Kept() const { return kept_; }

 private:
  int cycle_ = 0;
  int count_ = 0;
  std::vector<std::string> kept_;
};

}  // namespace fxhost
