#include "framework/FXBase.h"

#include <algorithm>

#include "framework/CommonParameters.h"
#include "framework/ShaderAssembly.h"
#include "passes/PassShaders.h"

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
  motionHistoryOn_ = motion;

  const fx::FeatureSwitches features{!fx::IsPhysicsAware(source), make3D != 0, motion, brand_};
  SetFragmentShader(fx::AssembleMainPass(source, features));
  if (preOn_) preSource_ = fx::AssembleHookPass(source, fx::HookPass::Pre);
  if (stateOn_) stateSource_ = fx::AssembleHookPass(source, fx::HookPass::State);
}

float FXBase::ParamValue(std::string_view name, float fallback) const {
  const auto param = GetParam(name);
  return param ? param->GetValue() : fallback;
}

FFResult FXBase::Init() { return CompilePrograms() ? FF_SUCCESS : FF_FAIL; }

bool FXBase::CompilePrograms() {
  const auto pass = [](ffglex::FFGLShader& program, const char* fragment) {
    return program.Compile(passes::glsl::framework_vertex, fragment);
  };
  // The pre and state passes are composed and compiled exactly like the main pass.
  const auto hook = [this](ffglex::FFGLShader& program, const std::string& source) {
    return program.Compile(VertexShaderCode(), ComposeFragmentShader(source));
  };
  return pass(maskFieldProgram_, passes::glsl::mask_field) && pass(blurProgram_, passes::glsl::blur) &&
         (!motionHistoryOn_ || pass(motionProgram_, passes::glsl::motion)) &&
         (!stateOn_ || hook(stateProgram_, stateSource_)) && (!preOn_ || hook(preProgram_, preSource_)) &&
         pass(physicsProgram_, passes::glsl::physics) && debris_.Compile(passes::glsl::framework_vertex) &&
         pass(stabiliserProgram_, passes::glsl::stabiliser) &&
         pass(fieldSmoothingProgram_, passes::glsl::field_smooth) &&
         pass(revealProgram_, passes::glsl::reveal) && pass(blitProgram_, passes::glsl::blit);
}

void FXBase::Clean() {
  // Deleting what does not exist is harmless, so this may run after a partial
  // Init, before any frame, or twice.
  maskFieldProgram_.FreeGLResources();
  blurProgram_.FreeGLResources();
  rawField_.Release();
  blurScratch_.Release();
  motionProgram_.FreeGLResources();
  motionField_.Release();
  physicsProgram_.FreeGLResources();
  stabiliserProgram_.FreeGLResources();
  fieldSmoothingProgram_.FreeGLResources();
  revealProgram_.FreeGLResources();
  stabiliser_.Release();
  smoothedField_.Release();
  reveal_.Release();
  stabiliserSize_ = {};
  blitProgram_.FreeGLResources();
  scaledTarget_.Release();
  scaledSize_ = {};
  debris_.Release();
  stabiliserLive_ = false;
  revealLive_ = false;
  stateProgram_.FreeGLResources();
  preProgram_.FreeGLResources();
  physicsField_.Release();
  springState_.Release();
  analysisSize_ = {};
}
