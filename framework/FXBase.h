#pragma once
// The effect framework every effect of the family is built on: common
// parameters, shader assembly, GPU scene analysis and the per-frame pipeline
// around the effect's own fragment shader.

#include <GL/glew.h>

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/PassTimers.h"
#include "diagnostics/PerfLog.h"
#include "diagnostics/Stage.h"
#include "debris/DebrisSystem.h"
#include "ffgl/ffglex/FFGLFBO.h"
#include "ffgl/ffglex/FFGLShader.h"
#include "ffgl/ffglqs/Effect.h"
#include "framework/EffectSettings.h"
#include "framework/EffectShader.h"
#include "framework/PipelineParams.h"
#include "passes/AnalysisPasses.h"
#include "passes/BlitPass.h"
#include "passes/MultiTargetFramebuffer.h"
#include "passes/EffectInputs.h"
#include "passes/MotionPasses.h"
#include "passes/PhysicsPasses.h"
#include "passes/PrePass.h"
#include "passes/PingPong.h"
#include "framework/RenderScale.h"

class FXBase : public ffglqs::Effect {
 public:
  FXBase();

  FFResult Init() override;
  FFResult Render(const ProcessOpenGLStruct& frame) override;
  void Clean() override;

  // Extension points for effects; all empty here.
  virtual void OnBeforeMainDraw() {}
  virtual void OnAfterMainDraw() {}
  virtual void OnAnalysisDone() {}
  virtual void OnBrandBind(GLuint mainProgram) { static_cast<void>(mainProgram); }
  virtual void OnBrandAfterDraw() {}

  // Whether a parameter acts in the current values: no `silent` rule of the
  // table (the framework's and the effect's) silences it. Any thread, no GL.
  bool ParameterActs(FFUInt32 index) const override;
  // The framework's rules and the effect's, as far as this effect has the
  // parameters they name.
  std::vector<ffgl::ParameterRule> ParameterRules() const override;

  int GetDefaultMaterial() const { return defaultMaterial_; }
  bool HasMotionReveal() const { return motionReveal_; }
  bool HasMotionField() const { return motionHistoryOn_; }

  // The fragment texts this effect's own programs compile, whole, as the driver
  // gets them: "main", then "pre" and "state" when switched on. For checking
  // them at build time; no GL involved.
  struct ComposedPass {
    std::string name;
    std::string fragmentText;
  };
  std::vector<ComposedPass> ComposedPasses() const;

 protected:
  // Switches for the optional passes; they must come before SetupEffect,
  // which reads the pre, state and brand switches.
  void EnablePre(const fx::PreSettings& settings = {});
  void EnableState(const fx::StateSettings& settings = {});
  void EnableHistory(const fx::HistorySettings& settings);
  void EnableBrand() { brand_ = true; }

  // The one call an effect constructor makes, after registering its own
  // parameters: registers the common parameters and assembles the main pass
  // (and the pre and state passes when switched on) from the effect's source.
  void SetupEffect(const fx::EffectShader& shader, int make3D, int defaultMaterial, int defaultScope);

  // The section of the host's panel the effect's own parameters go in; those it
  // puts in none go in one named after the effect (its name without "Vob ").
  void SetParameterGroup(const char* group, std::initializer_list<const char*> names);
  // Rules for the effect's own parameters, beside the framework's for the common
  // ones (see ffgl/ParameterRules.h): `parameter` changes nothing while
  // lo <= value(other) <= hi, for `reason` (in a performer's words); and where a
  // change of `parameter` shows best in a picture. Silent rules must not form a
  // loop: of two parameters that silence each other, neither could come back.
  void AddSilentRule(const char* parameter, const char* other, float lo, float hi, const char* reason);
  void AddShowsHint(const char* parameter, const char* other, float value, float seconds = 0);

  // For test effects that inspect or seed the debris pieces.
  const debris::DebrisSystem& Debris() const { return debris_; }

  // For test effects that check the analysis results bit for bit: the texture
  // that holds each result after this frame's analysis, 0 when there is none.
  enum class AnalysisTarget { MaskField, SmoothedField, MotionField, PhysicsField, SpringState, Stabiliser, Reveal };
  GLuint AnalysisTexture(AnalysisTarget target) const;

 private:
  struct Frame;  // what one Render call works with

  // Frame stages, in order; each begins with StartStage.
  void StartStage(diagnostics::Stage stage);
  void RunStabiliserStage(Frame& frame);
  void RunRevealHistory();
  void RunFieldStage(Frame& frame);
  void RunPhysics();
  passes::EffectInputs EffectInputsOf(const Frame& frame, float beatClock) const;
  void RunHistoryCapture(const Frame& frame);
  void RunPrePass(const Frame& frame);
  void RunMemoryPasses(const Frame& frame);
  bool RunMainPass(const Frame& frame);  // true when it drew into the scaled target
  void RunBlit(const Frame& frame);

  // Target groups: each answers whether it is complete for this frame.
  bool PrepareAnalysisTargets(int fieldHeight);
  bool PrepareStabiliserTargets(fx::Size size);
  bool PrepareScaledTarget(fx::Size size);

  void StartPrograms();
  bool CompilePrograms();
  void ResolveSilencers();

  // Set up once by the effect's constructor.
  int defaultMaterial_ = 0;
  bool motionReveal_ = false;
  bool motionHistoryOn_ = false;
  bool brand_ = false;
  std::string preSource_;
  std::string stateSource_;
  std::vector<ffgl::ParameterRule> effectRules_;

  // The silent rules, found once when the instance starts (nothing is looked up
  // by name when a host asks), in parameter order: parameter i's are
  // silencers_[silencerStart_[i]] up to silencers_[silencerStart_[i + 1]].
  struct Silencer {
    const ffglqs::Param* other;
    float lo, hi;
  };
  std::vector<Silencer> silencers_;
  std::vector<std::size_t> silencerStart_;

  // The optional features, present when the effect switched them on.
  std::optional<passes::HistoryRing> history_;
  std::optional<passes::PrePass> prePass_;
  std::optional<passes::MemoryPasses> memory_;

  // The framework's passes, each with its program.
  passes::MaskFieldPasses maskField_;
  passes::PhysicsPass physics_;
  passes::TemporalBlendPass stabiliserPass_;
  passes::TemporalBlendPass fieldSmoothing_;
  passes::RevealHistoryPass revealHistory_;
  passes::BlitPass blit_;
  passes::EffectUniforms mainUniforms_;  // the main program's framework uniforms
  fx::PipelineParams params_;

  // Analysis group, 480 x field height.
  ffglex::FFGLFBO rawField_;
  ffglex::FFGLFBO blurScratch_;
  // Narrow copies for the blurs' taps: the raw mask alone, and the scratch's
  // g and b, which blurScratchOutput_ draws together with the scratch.
  ffglex::FFGLFBO rawMask_;
  ffglex::FFGLFBO scratchBlurred_;
  passes::MultiTargetFramebuffer blurScratchOutput_;
  fx::PingPong smoothedField_;
  // The smoothed field's g and a in two channels, for the physics' many reads;
  // smoothingOutputs_[k] draws into smoothed field k and it at once.
  ffglex::FFGLFBO trackedSignal_;
  std::array<passes::MultiTargetFramebuffer, 2> smoothingOutputs_;
  fx::PingPong motionField_;
  // fieldOutputs_[0] draws into the raw field and the raw mask at once; with the
  // motion history fieldOutputs_[k] draws into motion field k as well.
  std::array<passes::MultiTargetFramebuffer, 2> fieldOutputs_;
  fx::PingPong physicsField_;
  fx::PingPong springState_;
  // The physics window's gradients, the field's size plus a margin.
  ffglex::FFGLFBO physicsGradients_;
  // physicsOutputs_[k] draws into spring state k and physics field k at once.
  std::array<passes::MultiTargetFramebuffer, 2> physicsOutputs_;
  fx::Size analysisSize_;

  // Stabiliser group, at the input's hardware size (capped when scaled down).
  fx::PingPong stabiliser_;
  fx::PingPong reveal_;
  ffglex::FFGLFBO revealChanges_;  // scratch of the reveal pass
  fx::Size stabiliserSize_;

  ffglex::FFGLFBO scaledTarget_;
  fx::Size scaledSize_;

  diagnostics::PerfLog perfLog_;
  diagnostics::PassTimers::ContextQueries* stageQueries_ = nullptr;  // with FX_PASS_TIMES
  debris::DebrisSystem debris_;

  // Values that live across frames.
  float barCounter_ = 0.0f;
  float previousBarPhase_ = 0.0f;
  float frameStep_ = 1.0f / 60.0f;
  double lastHostTime_ = -1.0;
  bool stabiliserLive_ = false;
  bool revealLive_ = false;
  int stabiliserWarmup_ = 2;
  int revealWarmup_ = 2;
  int fieldWarmup_ = 2;
  int motionWarmup_ = 0;
  int physicsWarmup_ = 0;
};
