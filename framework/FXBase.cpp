#include "framework/FXBase.h"

#include <algorithm>

#include "ffgl/ffglex/FFGLTexture.h"
#include "framework/CommonParameters.h"
#include "framework/ShaderAssembly.h"

FXBase::FXBase() : ffglqs::Effect(false) {}

void FXBase::EnablePre(const fx::PreSettings& settings) {
  preOn_ = true;
  pre_ = settings;
}

void FXBase::EnableState(const fx::StateSettings& settings) {
  stateOn_ = true;
  state_ = settings;
}

void FXBase::EnableHistory(const fx::HistorySettings& settings) {
  history_ = settings;
  history_.frames = std::clamp(settings.frames, 0, 4);
}

void FXBase::SetupEffect(const char* shaderSource, int make3D, int defaultMaterial,
                         int defaultScope) {
  defaultMaterial_ = std::clamp(defaultMaterial, 0, 9);
  const std::string source = shaderSource ? shaderSource : "";
  const bool motion = fx::RegisterCommonParameters(*this, {make3D != 0, defaultScope});
  motionReveal_ = motion;
  motionField_ = motion;

  const fx::FeatureSwitches features{!fx::IsPhysicsAware(source), make3D != 0, motion, brand_};
  SetFragmentShader(fx::AssembleMainPass(source, features));
  if (preOn_) preSource_ = fx::AssembleHookPass(source, fx::HookPass::Pre);
  if (stateOn_) stateSource_ = fx::AssembleHookPass(source, fx::HookPass::State);
}

FFResult FXBase::Init() {
  // The pre and state passes are composed and compiled exactly like the main pass.
  const auto compile = [this](ffglex::FFGLShader& program, const std::string& source) {
    return program.Compile(VertexShaderCode(), ComposeFragmentShader(source));
  };
  if (stateOn_ && !compile(stateProgram_, stateSource_)) return FF_FAIL;
  if (preOn_ && !compile(preProgram_, preSource_)) return FF_FAIL;
  return FF_SUCCESS;
}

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

void FXBase::Clean() {
  stateProgram_.FreeGLResources();
  preProgram_.FreeGLResources();
}
