#include "framework/FXBase.h"

#include <algorithm>

#include "framework/CommonParameters.h"
#include "framework/ShaderAssembly.h"
#include "passes/PassShaders.h"
#include "platform/Platform.h"

FXBase::FXBase() : ffglqs::Effect(false), perfLog_(platform::MonotonicSeconds) {}

void FXBase::EnablePre(const fx::PreSettings& settings) {
  prePass_.emplace(settings);
}

void FXBase::EnableState(const fx::StateSettings& settings) {
  memory_.emplace(settings);
}

void FXBase::EnableHistory(const fx::HistorySettings& settings) {
  fx::HistorySettings clamped = settings;
  clamped.frames = std::clamp(settings.frames, 0, passes::HistoryRing::kMaxFrames);
  if (clamped.frames > 0) history_.emplace(clamped);
  else history_.reset();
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
  if (prePass_) preSource_ = fx::AssembleHookPass(source, fx::HookPass::Pre);
  if (memory_) stateSource_ = fx::AssembleHookPass(source, fx::HookPass::State);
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
  return pass(maskFieldProgram_, passes::glsl::mask_field) && pass(blurProgram_, passes::glsl::blur) &&
         (!motionHistoryOn_ || pass(motionProgram_, passes::glsl::motion)) &&
         (!memory_ || memory_->Compile(*this, stateSource_)) && (!prePass_ || prePass_->Compile(*this, preSource_)) &&
         (!history_ || history_->Compile()) &&
         pass(physicsProgram_, passes::glsl::physics) && pass(stabiliserProgram_, passes::glsl::stabiliser) &&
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
  perfLog_.ReleaseQueries();
  stabiliserLive_ = false;
  revealLive_ = false;
  if (memory_) memory_->Release();
  if (history_) history_->Release();
  if (prePass_) prePass_->Release();
  for (passes::DualTargetFramebuffer& output : physicsOutputs_) output.Release();
  physicsField_.Release();
  springState_.Release();
  analysisSize_ = {};
}
