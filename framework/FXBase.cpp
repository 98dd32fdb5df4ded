#include "framework/FXBase.h"

#include <algorithm>

#include "ffgl/ffglex/FFGLTexture.h"
#include "framework/CommonParameters.h"

FXBase::FXBase() : ffglqs::Effect(false) {}

void FXBase::SetupEffect(const char* shaderSource, int make3D, int defaultMaterial,
                         int defaultScope) {
  defaultMaterial_ = std::clamp(defaultMaterial, 0, 9);
  const bool motion = fx::RegisterCommonParameters(*this, {make3D != 0, defaultScope});
  motionReveal_ = motion;
  motionField_ = motion;
  SetFragmentShader(shaderSource ? shaderSource : "");
}

FFResult FXBase::Init() { return FF_SUCCESS; }

FFResult FXBase::Render(const ProcessOpenGLStruct& frame) {
  if (frame.numInputTextures < 1 || !frame.inputTextures || !frame.inputTextures[0])
    return FF_FAIL;
  const FFGLTextureStruct& input = *frame.inputTextures[0];
  if (!ffglex::IsUsableTexture(input)) return FF_FAIL;

  const float maxU = static_cast<float>(input.Width) / static_cast<float>(input.HardwareWidth);
  const float maxV = static_cast<float>(input.Height) / static_cast<float>(input.HardwareHeight);

  const ffglex::FFGLShader& main = GetShader();
  main.Set("inputTexture", 0);
  main.Set("maxUV", maxU, maxV);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, input.Handle);
  OnBeforeMainDraw();
  GetQuad().Draw();
  OnAfterMainDraw();
  glBindTexture(GL_TEXTURE_2D, 0);
  return FF_SUCCESS;
}

void FXBase::Clean() {}
