#pragma once
// A host's interface thread at work on an instance while its render thread releases
// it: parameter values set (texts for text and file parameters, numbers for the rest)
// and displays read, as a host's controls do. The calls are decoded from the input
// before the thread starts, so a finding replays the same calls; how they interleave
// with the release is the scheduler's.

#include <functional>
#include <string>
#include <vector>

#include "ffgl/FFGL.h"
#include "fuzz/ByteReader.h"
#include "fuzz/FuzzHost.h"

namespace fxfuzz {

class ParameterRace {
 public:
  ParameterRace(const FuzzHost& host, ByteReader& in);

  // The calls on instance `id` on a second thread while `release` runs on this one,
  // both let go at once; returns when both are done.
  void Run(void* id, const std::function<void()>& release) const;

 private:
  struct Call {
    FFUInt32 code;
    FFUInt32 index;
    bool text;
    float value;
    std::string words;
  };
  void Make(const Call& call, void* id) const;

  const FuzzHost& host_;
  std::vector<Call> calls_;
};

}  // namespace fxfuzz
