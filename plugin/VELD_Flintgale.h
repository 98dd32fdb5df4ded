#pragma once
// "Vob Flintgale": a storm of flat shards spinning over the picture.

#include "framework/FXBase.h"

class VELD_Flintgale : public FXBase {
 public:
  VELD_Flintgale();
};
