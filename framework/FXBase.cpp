/*
 * Takes an effect from its settings to running programs and back. SetupEffect registers the
 * parameters and assembles the shader texts, Init turns the rules into a lookup table and
 * compiles, and Clean releases the GL objects. The optional passes exist once their Enable method
 * has run, and their presence decides which texts are assembled and which programs are built, so
 * they are enabled before SetupEffect.
 */
#include "framework/FXBase.h"

#include <algorithm>
#include <cstring>

#include "ffgl/CFFGLPluginInfo.h"
#include "framework/CommonParameters.h"
#include "framework/CommonRules.h"
#include "framework/ShaderAssembly.h"
#include "passes/PassShaders.h"
#include "platform/Platform.h"

namespace {

// The group of an effect's own parameters: its name without the family word.
std::string EffectGroup() {
  const CFFGLPluginInfo* info = CFFGLPluginInfo::Registered();
  if (!info) return "Effect";
  const char* field = info->GetPluginInfo()->PluginName;
  // The name field may be full to its last byte with no terminator, so the field's size bounds the
  // read.
  std::string name(field, strnlen(field, sizeof info->GetPluginInfo()->PluginName));
  constexpr std::string_view kFamily = "Vob ";
  // "Vob Glow" becomes "Glow", while a name that is just the family word stays whole rather than
  // leaving an empty group.
  if (name.starts_with(kFamily) && name.size() > kFamily.size()) name.erase(0, kFamily.size());
  return name;
}

}  // namespace

FXBase::FXBase() : ffglqs::Effect(false), perfLog_(platform::MonotonicSeconds) {}

// Names that match no parameter registered so far are passed over without an error, so call this
// after the parameters are added.
void FXBase::SetParameterGroup(const char* group, std::initializer_list<const char*> names) {
  const auto& params = GetParams();
  for (const char* name : names)
    for (FFUInt32 i = 0; i < params.size(); ++i)
      if (params[i]->GetName() == name) SetParamGroup(i, group);
}

void FXBase::AddSilentRule(const char* parameter, const char* other, float lo, float hi, const char* reason) {
  effectRules_.push_back({ffgl::RuleKind::Silent, parameter, other, lo, hi, 0, reason});
}

void FXBase::AddShowsHint(const char* parameter, const char* other, float value, float seconds) {
  effectRules_.push_back({ffgl::RuleKind::Shows, parameter, other, value, value, seconds, ""});
}

// Common rules come first, then the effect's. A rule is kept when both its names exist here, which
// is why ResolveSilencers can store the other parameter's pointer without a null check.
std::vector<ffgl::ParameterRule> FXBase::ParameterRules() const {
  std::vector<ffgl::ParameterRule> rules;
  for (const auto* table : {&fx::CommonParameterRules(), &effectRules_})
    for (const ffgl::ParameterRule& rule : *table)
      if (GetParam(rule.parameter) && GetParam(rule.other)) rules.push_back(rule);
  return rules;
}

// Flattens the silent rules into one array with a start offset per parameter and a closing one.
// Three parameters with 2, 0 and 1 rules give the offsets 0, 2, 2, 3, so the second has an empty
// span. The raw pointers rely on the parameter list keeping its entries alive, and the table has
// to be rebuilt if parameters are added.
void FXBase::ResolveSilencers() {
  const std::vector<ffgl::ParameterRule> rules = ParameterRules();
  const auto& params = GetParams();
  silencers_.clear();
  silencerStart_.clear();
  for (const auto& param : params) {
    silencerStart_.push_back(silencers_.size());
    for (const ffgl::ParameterRule& rule : rules)
      if (rule.kind == ffgl::RuleKind::Silent && rule.parameter == param->GetName())
        silencers_.push_back({GetParam(rule.other).get(), rule.lo, rule.hi});
  }
  silencerStart_.push_back(silencers_.size());
}

// One matching rule is enough to silence. Just the other parameter's value counts, not whether
// that parameter is itself silenced.
bool FXBase::ParameterActs(FFUInt32 index) const {
  // The empty test comes first because size() - 1 would wrap round on an empty table.
  if (silencerStart_.empty() || index >= silencerStart_.size() - 1) return true;  // before Init, or no such parameter
  for (std::size_t k = silencerStart_[index]; k < silencerStart_[index + 1]; ++k) {
    const float value = silencers_[k].other->GetValue();
    // Both ends belong to the range, so a rule with equal bounds matches a single option index.
    if (silencers_[k].lo <= value && value <= silencers_[k].hi) return false;
  }
  return true;
}

void FXBase::EnablePre(const fx::PreSettings& settings) {
  prePass_.emplace(settings);
}

void FXBase::EnableState(const fx::StateSettings& settings) {
  memory_.emplace(settings);
}

void FXBase::EnableHistory(const fx::HistorySettings& settings) {
  fx::HistorySettings clamped = settings;
  // A negative count becomes 0, and 0 drops a history enabled earlier; a count above kMaxFrames is
  // cut to it.
  clamped.frames = std::clamp(settings.frames, 0, passes::HistoryRing::kMaxFrames);
  if (clamped.frames > 0) history_.emplace(clamped);
  else history_.reset();
}

void FXBase::SetupEffect(const fx::EffectShader& shader, int make3D, int defaultMaterial,
                         int defaultScope) {
  defaultMaterial_ = std::clamp(defaultMaterial, 0, 9);
  // A std::string cannot be built from a null pointer, so a missing text becomes an empty one.
  const std::string source = shader.text ? shader.text : "";
  const std::string_view file = shader.file ? shader.file : fx::kUnnamedEffectFile;
  // False when the effect brings its own Motion_Sens; motion reveal and the mask field's motion
  // history are then off as well.
  const bool motion = fx::RegisterCommonParameters(*this, {make3D != 0, defaultScope, EffectGroup()});
  motionReveal_ = motion;
  motionHistoryOn_ = motion;

  const fx::FeatureSwitches features{!fx::IsPhysicsAware(source), make3D != 0, motion, brand_};
  SetFragmentShader(fx::AssembleMainPass(source, features, file));
  if (prePass_) preSource_ = fx::AssembleHookPass(source, fx::HookPass::Pre, file);
  if (memory_) stateSource_ = fx::AssembleHookPass(source, fx::HookPass::State, file);
}

// Gives the full texts with header and parameter uniforms, the main pass first and the optional
// ones when enabled.
std::vector<FXBase::ComposedPass> FXBase::ComposedPasses() const {
  std::vector<ComposedPass> passes = {{"main", ComposeFragmentShader(GetFragmentShader())}};
  if (prePass_) passes.push_back({"pre", ComposeFragmentShader(preSource_)});
  if (memory_) passes.push_back({"state", ComposeFragmentShader(stateSource_)});
  return passes;
}

FFResult FXBase::Init() {
  // Done before compiling, so ParameterActs has its table even if a program fails.
  ResolveSilencers();
  stageQueries_ = diagnostics::ProcessPassTimers().Attach();
  debris_.Init();
  return CompilePrograms() ? FF_SUCCESS : FF_FAIL;
}

// Every program an instance needs from its first frame is started before any
// link is waited for: where the driver links in the background they all link at
// once, the main program (started before Init) among them.
void FXBase::StartPrograms() {
  // Passes get the same flag and sources here as in CompilePrograms; change both places together.
  maskField_.Start(motionHistoryOn_);
  if (memory_) memory_->Start(*this, stateSource_);
  if (prePass_) prePass_->Start(*this, preSource_);
  if (history_) history_->Start();
  physics_.Start();
  stabiliserPass_.Start(passes::glsl::stabiliser);
  fieldSmoothing_.Start(passes::glsl::field_smooth);
  revealHistory_.Start();
  blit_.Start();
}

bool FXBase::CompilePrograms() {
  params_.Resolve(*this);
  StartPrograms();
  // A pass that is not enabled counts as compiled. The chain stops at the first failure, leaving
  // later passes started but not waited for, which Clean has to cope with.
  const bool passes =
      maskField_.Compile(motionHistoryOn_) &&
      (!memory_ || memory_->Compile(*this, stateSource_)) && (!prePass_ || prePass_->Compile(*this, preSource_)) &&
      (!history_ || history_->Compile()) && physics_.Compile() &&
      stabiliserPass_.Compile(passes::glsl::stabiliser, "inputTexture") &&
      fieldSmoothing_.Compile(passes::glsl::field_smooth, "curTex") && revealHistory_.Compile() && blit_.Compile();
  if (!passes || !FinishMainProgram()) return false;
  // Comes after FinishMainProgram, since the main program may still be linking until then.
  mainUniforms_ = passes::PrepareEffectProgram(GetShader());
  return true;
}

void FXBase::Clean() {
  // Deleting what does not exist is harmless, so this may run after a partial
  // Init, before any frame, or twice.
  maskField_.Release();
  blurScratchOutput_.Release();
  rawField_.Release();
  blurScratch_.Release();
  rawMask_.Release();
  scratchBlurred_.Release();
  for (passes::MultiTargetFramebuffer& output : fieldOutputs_) output.Release();
  motionField_.Release();
  physics_.Release();
  stabiliserPass_.Release();
  fieldSmoothing_.Release();
  revealHistory_.Release();
  stabiliser_.Release();
  for (passes::MultiTargetFramebuffer& output : smoothingOutputs_) output.Release();
  smoothedField_.Release();
  trackedSignal_.Release();
  reveal_.Release();
  revealChanges_.Release();
  // Sizes are emptied along with the targets they describe, so none outlives its textures.
  stabiliserSize_ = {};
  blit_.Release();
  scaledTarget_.Release();
  scaledSize_ = {};
  debris_.Release();
  perfLog_.ReleaseQueries();
  diagnostics::ProcessPassTimers().Detach(stageQueries_);
  // The live flags fall with the textures whose contents they vouch for.
  stabiliserLive_ = false;
  revealLive_ = false;
  // Released but not reset: the settings and assembled sources stay, so a later Init can compile
  // these passes again.
  if (memory_) memory_->Release();
  if (history_) history_->Release();
  if (prePass_) prePass_->Release();
  for (passes::MultiTargetFramebuffer& output : physicsOutputs_) output.Release();
  physicsField_.Release();
  springState_.Release();
  physicsGradients_.Release();
  analysisSize_ = {};
}
