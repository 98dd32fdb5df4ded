#pragma once
// A test effect built with the brand kit that shows how the framework calls its
// hooks, as the colour of every pixel of a frame:
//   r: 1 when the previous frame called OnBrandBind, OnBeforeMainDraw,
//      OnAfterMainDraw and OnBrandAfterDraw, once each and in that order;
//   g: 1 when this frame called OnBrandBind then OnBeforeMainDraw, once each,
//      before its main draw;
//   b: 1 when OnBrandBind was handed the main program, and it was the one in use;
//   a: 1.

#include <string>

#include "framework/FXBase.h"

class BrandHooksEffect : public FXBase {
 public:
  BrandHooksEffect();

  void OnBrandBind(GLuint mainProgram) override;
  void OnBeforeMainDraw() override;
  void OnAfterMainDraw() override { calls_ += 'a'; }
  void OnBrandAfterDraw() override { calls_ += 'A'; }

 private:
  std::string calls_;     // this frame's hooks so far
  std::string previous_;  // the previous frame's
  bool programMatched_ = false;
};
