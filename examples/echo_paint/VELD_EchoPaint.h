#pragma once
// "Vob Echo Paint", the example effect: echo trails of the performer from past
// frames, a soft glow computed at reduced size by the pre pass, and a paint field
// that the body smears around and that fades slowly, kept by a memory pass.

#include "framework/FXBase.h"

class VELD_EchoPaint : public FXBase {
 public:
  VELD_EchoPaint();
};
