#pragma once
// A state that feeds on its previous value: a pass reads Current(), writes
// Next(), then Flip() makes the new value current.

#include "ffgl/ffglex/FFGLFBO.h"

namespace fx {

struct PingPong {
  ffglex::FFGLFBO targets[2];
  int index = 0;

  const ffglex::FFGLFBO& Current() const { return targets[index]; }
  const ffglex::FFGLFBO& Next() const { return targets[index ^ 1]; }
  void Flip() { index ^= 1; }
  bool Exists() const { return targets[0].Exists() && targets[1].Exists(); }
  void Release() {
    targets[0].Release();
    targets[1].Release();
  }
  // Releases and makes both; on failure neither is left.
  bool Initialise(GLint width, GLint height, GLint internalFormat) {
    Release();
    if (targets[0].Initialise(width, height, internalFormat) &&
        targets[1].Initialise(width, height, internalFormat))
      return true;
    Release();
    return false;
  }
};

}  // namespace fx
