// The frame pipeline: analysis, the effect's main pass and the blit, in a
// fixed order, leaving the picture in the host's framebuffer and viewport.

#include <algorithm>
#include <cmath>

#include "ffgl/ffglex/FFGLTexture.h"
#include "framework/FXBase.h"
#include "passes/AnalysisPasses.h"
#include "passes/MotionPasses.h"
#include "passes/PhysicsPasses.h"
#include "passes/ScopedPass.h"
#include "passes/Smoothing.h"

struct FXBase::Frame {
  GLuint input = 0;  // the current input: the host's texture or the stabilised one
  FFUInt32 hardwareWidth = 0, hardwareHeight = 0;
  float maxU = 1, maxV = 1;
  int fieldHeight = 16;
  float maskMode = 0, lumaKey = 0;
  GLint viewport[4] = {0, 0, 0, 0};  // the host's, restored after every stage
  float scale = 1;
  fx::Size renderSize;

  void RestoreViewport() const { glViewport(viewport[0], viewport[1], viewport[2], viewport[3]); }
};

namespace {

const FFGLTextureStruct* UsableInput(const ProcessOpenGLStruct& process) {
  if (process.numInputTextures < 1 || !process.inputTextures || !process.inputTextures[0])
    return nullptr;
  const FFGLTextureStruct* input = process.inputTextures[0];
  return ffglex::IsUsableTexture(*input) ? input : nullptr;
}

void CountDown(int& warmup) {
  if (warmup > 0) --warmup;
}

float Warm(int warmup) { return warmup <= 0 ? 1.0f : 0.0f; }

}  // namespace

FFResult FXBase::Render(const ProcessOpenGLStruct& process) {
  const FFGLTextureStruct* input = UsableInput(process);
  if (!input) return FF_FAIL;

  Frame frame;
  frame.input = input->Handle;
  frame.hardwareWidth = input->HardwareWidth;
  frame.hardwareHeight = input->HardwareHeight;
  frame.maxU = static_cast<float>(input->Width) / static_cast<float>(input->HardwareWidth);
  frame.maxV = static_cast<float>(input->Height) / static_cast<float>(input->HardwareHeight);
  frame.fieldHeight = fx::FieldHeight(GetViewport());
  if (!PrepareAnalysisTargets(frame.fieldHeight)) return FF_FAIL;

  frame.lumaKey = ParamValue("Luma_Key");
  frame.maskMode = ParamValue("Scope") < 0.5f ? 2.0f : ParamValue("Mask_Source");
  glGetIntegerv(GL_VIEWPORT, frame.viewport);
  frame.scale = fx::RenderScale(ParamValue("Render_Scale"), frame.viewport[2], frame.viewport[3]);
  frame.renderSize = fx::InternalRenderSize(frame.viewport[2], frame.viewport[3], frame.scale);

  // stage "stab"
  RunStabiliserStage(frame);
  // stage "fields"
  RunFieldStage(frame);
  frame.RestoreViewport();
  OnAnalysisDone();
  // stages "hist", "pre" and "state" run only for effects that switch them on.
  // stage "main"
  const bool scaled = RunMainPass(frame);
  // stage "blit"
  if (scaled) RunBlit(frame);
  // stage "debris"
  debris_.Run(GetQuad(), {smoothedField_.Current().GetTextureID(),
                          motionHistoryOn_ ? motionField_.Current().GetTextureID() : 0u,
                          physicsField_.Current().GetTextureID(), frameStep_, frame.viewport});
  glActiveTexture(GL_TEXTURE0);
  return FF_SUCCESS;
}

void FXBase::RunStabiliserStage(Frame& frame) {
  const float edgeSmooth = ParamValue("Edge_Smooth");
  const float amin = passes::SmoothingAmin(edgeSmooth, frameStep_);  // the previous frame's step
  const bool revealActive = motionReveal_ && ParamValue("Motion_Mode") > 0.5f && ParamValue("Motion") > 0.001f;
  const bool person = ParamValue("Scope") >= 0.5f;

  if (!((person && edgeSmooth > 0.001f) || revealActive)) {
    stabiliserLive_ = revealLive_ = false;
    return;
  }
  if (!stabiliserLive_) stabiliserWarmup_ = revealWarmup_ = 2;
  stabiliserLive_ = true;
  if (revealActive && !revealLive_) revealWarmup_ = 2;
  revealLive_ = revealActive;

  fx::Size size{std::max(1, static_cast<int>(frame.hardwareWidth)), std::max(1, static_cast<int>(frame.hardwareHeight))};
  if (frame.scale < 0.999f)
    size = {std::min(size.width, frame.renderSize.width), std::min(size.height, frame.renderSize.height)};
  if (!PrepareStabiliserTargets(size)) return;

  passes::RunStabiliser(stabiliserProgram_, GetQuad(), stabiliser_.Next(), frame.input, stabiliser_.Current(),
                        {amin, Warm(stabiliserWarmup_)});
  CountDown(stabiliserWarmup_);
  stabiliser_.Flip();
  frame.input = stabiliser_.Current().GetTextureID();
  if (revealActive) RunRevealHistory();
  frame.RestoreViewport();
}

void FXBase::RunRevealHistory() {
  // Raw motion is reported only once the stabiliser has two valid frames to compare.
  const bool warm = revealWarmup_ <= 0 && stabiliserWarmup_ <= 0;
  passes::RunRevealHistory(revealProgram_, GetQuad(), reveal_.Next(), reveal_.Current(),
                           {stabiliser_.Current(), stabiliser_.Next(), ParamValue("Motion_Sens"),
                            passes::TrailDecay(ParamValue("Motion_Decay"), frameStep_), warm ? 1.0f : 0.0f});
  CountDown(revealWarmup_);
  reveal_.Flip();
}

void FXBase::RunFieldStage(Frame& frame) {
  passes::RunMaskField(maskFieldProgram_, blurProgram_, GetQuad(), rawField_, blurScratch_,
                       {frame.input, frame.maxU, frame.maxV, frame.maskMode, frame.lumaKey});
  const float edgeSmooth = ParamValue("Edge_Smooth");
  const float amin = edgeSmooth > 0.001f ? passes::SmoothingAmin(edgeSmooth, frameStep_) : 1.0f;
  passes::RunFieldSmoothing(fieldSmoothingProgram_, GetQuad(), smoothedField_.Next(), rawField_,
                            smoothedField_.Current(), {amin, Warm(fieldWarmup_)});
  CountDown(fieldWarmup_);
  smoothedField_.Flip();

  if (motionHistoryOn_) {
    passes::RunMotionHistory(motionProgram_, GetQuad(), motionField_.Next(), motionField_.Current(),
                             {frame.input, frame.maxU, frame.maxV, ParamValue("Motion_Sens"),
                              passes::TrailDecay(ParamValue("Motion_Decay"), frameStep_), Warm(motionWarmup_)});
    CountDown(motionWarmup_);
    motionField_.Flip();
  }

  const double hostTime = GetHostTime();
  frameStep_ = passes::FrameStep(hostTime, lastHostTime_);
  lastHostTime_ = hostTime;
  RunPhysics();
}

void FXBase::RunPhysics() {
  passes::RunPhysics(physicsProgram_, GetQuad(), springState_.Next(), physicsField_.Next(),
                     {smoothedField_.Current(), physicsField_.Current(), springState_.Current(), frameStep_,
                      Warm(physicsWarmup_), ParamValue("Inertia", 1.0f)});
  // Both pairs share one index.
  physicsField_.Flip();
  springState_.Flip();
  CountDown(physicsWarmup_);
}

bool FXBase::RunMainPass(const Frame& frame) {
  // With debris the effect goes into the debris system's target, which its
  // last pass composites into the host's picture: no blit.
  const bool debris = debris_.Prepare(*this, defaultMaterial_,
                                      {frame.renderSize.width, frame.renderSize.height, frame.viewport[2], frame.viewport[3]});
  const bool scaled = !debris && frame.scale < 0.999f && PrepareScaledTarget(frame.renderSize);
  const ffglex::FFGLFBO* offscreen = debris ? &debris_.EffectTarget() : scaled ? &scaledTarget_ : nullptr;
  const ffglex::FFGLShader& program = GetShader();
  std::optional<passes::ScopedPass> pass;
  if (offscreen) {
    pass.emplace(*offscreen, program);
    const GLfloat zero[4] = {0, 0, 0, 0};
    glClearBufferfv(GL_COLOR, 0, zero);
    program.Set("resolution", static_cast<float>(offscreen->GetWidth()), static_cast<float>(offscreen->GetHeight()));
  } else {
    pass.emplace(program);  // straight into the host's framebuffer and viewport
  }

  pass->Bind("inputTexture", 0, frame.input);
  program.Set("maxUV", frame.maxU, frame.maxV);
  program.Set("fieldTexel", passes::FieldTexelX(), 1.0f / static_cast<float>(frame.fieldHeight));
  pass->Bind("maskField", 1, smoothedField_.Current().GetTextureID());

  // The bar counter advances when the host's bar phase falls by more than half a bar.
  const float barPhase = GetBarPhase();
  if (previousBarPhase_ - 0.5f > barPhase) barCounter_ += 1.0f;
  previousBarPhase_ = barPhase;
  program.Set("beatClock", barCounter_ + barPhase);

  if (motionHistoryOn_) pass->Bind("motionField", 3, motionField_.Current().GetTextureID());
  pass->Bind("physField", 5, physicsField_.Current().GetTextureID());
  // Without a reveal field (its allocation failed) unit 6 stays empty and reads
  // as no motion, rather than the sampler falling back to the input on unit 0.
  if (motionReveal_) pass->Bind("revealField", 6, reveal_.Current().GetTextureID());

  if (brand_) OnBrandBind(program.GetGLID());
  OnBeforeMainDraw();
  pass->Draw(GetQuad());
  OnAfterMainDraw();
  if (brand_) OnBrandAfterDraw();
  return scaled;
}

void FXBase::RunBlit(const Frame& frame) {
  frame.RestoreViewport();
  passes::ScopedPass pass(blitProgram_);
  pass.Bind("src", 0, scaledTarget_.GetTextureID());
  pass.Draw(GetQuad());
}
