#pragma once
// One fuzzer input played as a host session: a sequence of plugMain calls decoded
// from the bytes, the GL state contract checked after each, and at the end every
// instance destroyed and the GL objects back at the process's baseline.

#include "fuzz/ByteReader.h"
#include "fuzz/CallInput.h"
#include "fuzz/FuzzHost.h"
#include "fuzz/InstanceTable.h"

namespace fxfuzz {

class HostSession {
 public:
  HostSession(FuzzHost& host, ByteReader& in) : host_(host), in_(in) {}
  void Run();

 private:
  void Step();
  void Call(FFUInt32 code, void* id);
  // DEINSTANTIATE_GL of every instance, then INSTANTIATE_GL of as many at the same
  // viewports: what a host does when its GL context is lost.
  void LoseContext();
  // The plug-in unloaded with the instances alive and loaded again (FuzzHost::Reload).
  void Reload();
  // DEINSTANTIATE_GL of a live instance while another thread sets its parameters.
  void RaceRelease();
  // One plugMain call with the state the host set; checks, reads and books the result.
  void Make(FFUInt32 code, const CallInput& input, void* id, const fxhost::ExpectedGlState& expected);
  void TearDown();

  FuzzHost& host_;
  ByteReader& in_;
  InstanceTable instances_;
  fxhost::ExpectedGlState expected_{};
  double clock_ = 0;
  int costlyCalls_ = 0;
};

}  // namespace fxfuzz
