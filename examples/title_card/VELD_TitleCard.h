#pragma once
// "Vob Title Card", the brand-kit example: the lines typed into Text over the
// picture, and the logo picked in Logo beside the first line or anchored to a
// corner or the centre of the screen.

#include <memory>

#include "BrandBinding.h"
#include "ffgl/ffglqs/ParamText.h"
#include "framework/FXBase.h"

class VELD_TitleCard : public FXBase {
 public:
  VELD_TitleCard();

  void OnBrandBind(GLuint mainProgram) override;
  void OnBrandAfterDraw() override;
  void Clean() override;
  void StopBackgroundWork() override;

 private:
  std::shared_ptr<ffglqs::ParamText> text_;
  std::shared_ptr<ffglqs::ParamText> logo_;
  std::shared_ptr<ffglqs::Param> logoPlace_, logoSize_, logoX_, logoY_, logoOpacity_;
  title_card::BrandBinding brand_;
};
