// The frame pipeline: analysis, the effect's main pass and the blit, in a
// fixed order, leaving the picture in the host's framebuffer and viewport.

#include <algorithm>
#include <cmath>

#include "ffgl/ffglex/FFGLTexture.h"
#include "framework/FXBase.h"
#include "passes/AnalysisPassTimes.h"
#include "passes/AnalysisPasses.h"
#include "passes/EffectInputs.h"
#include "passes/MotionPasses.h"
#include "passes/PhysicsPasses.h"
#include "passes/PassDraw.h"
#include "passes/Smoothing.h"

// The values one frame works with, filled in by Render before the first stage. Only input changes
// after that: RunStabiliserStage replaces it, so the stages behind it read the stabilised picture
// without knowing of it.
struct FXBase::Frame {
  GLuint input = 0;  // the current input: the host's texture or the stabilised one
  FFUInt32 hardwareWidth = 0, hardwareHeight = 0;
  float maxU = 1, maxV = 1;
  int fieldHeight = 16;
  float maskMode = 0, lumaKey = 0;
  ffglex::HostTarget host;  // bound again after every stage
  float scale = 1;
  fx::Size renderSize;
  int unclampedRenderHeight = 0;  // before the minimum of 16, for the pre target
};

namespace {

// Looks at the first input alone. The checks run from the count to the array to the entry, so a
// null is never followed; a null result makes Render fail before it touches any target or warm-up
// counter.
const FFGLTextureStruct* UsableInput(const ProcessOpenGLStruct& process) {
  if (process.numInputTextures < 1 || !process.inputTextures || !process.inputTextures[0])
    return nullptr;
  const FFGLTextureStruct* input = process.inputTextures[0];
  return ffglex::IsUsableTexture(*input) ? input : nullptr;
}

// Stops at 0. A counter set to 2 makes Warm answer 0 in two frames (2, then 1) and 1 from the
// third on, by which time both halves of a ping-pong pair have been drawn once.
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
  // The share of the texture that holds picture: 1920 texels used of a 2048 wide texture give maxU
  // 0.9375.
  frame.maxU = static_cast<float>(input->Width) / static_cast<float>(input->HardwareWidth);
  frame.maxV = static_cast<float>(input->Height) / static_cast<float>(input->HardwareHeight);
  frame.fieldHeight = fx::FieldHeight(GetViewport());
  // Fails ahead of FrameBegin, so the performance log never sees a frame that begins without
  // ending.
  if (!PrepareAnalysisTargets(frame.fieldHeight)) return FF_FAIL;

  frame.lumaKey = fx::ValueOf(params_.lumaKey);
  // A scope below 0.5 forces mask mode 2 whatever the mask source says; an effect without a scope
  // parameter reads 0 and gets mode 2 as well.
  frame.maskMode = fx::ValueOf(params_.scope) < 0.5f ? 2.0f : fx::ValueOf(params_.maskSource);
  frame.host = GetHostTarget();
  perfLog_.FrameBegin();
  frame.scale = fx::RenderScale(fx::ValueOf(params_.renderScale), frame.host.viewport[2], frame.host.viewport[3]);
  frame.renderSize = fx::InternalRenderSize(frame.host.viewport[2], frame.host.viewport[3], frame.scale);
  // A viewport 20 high at scale 0.5 gives 10 here, while renderSize stays at its minimum of 16.
  frame.unclampedRenderHeight = static_cast<int>(std::lround(static_cast<float>(frame.host.viewport[3]) * frame.scale));

  using diagnostics::Stage;
  StartStage(Stage::Stab);
  passes::AnalysisPassTimes::Process().Begin();
  // Has to come before every stage that reads frame.input, because it may swap that texture.
  RunStabiliserStage(frame);

  StartStage(Stage::Fields);
  RunFieldStage(frame);
  // The field passes draw into targets of their own, so the host's framebuffer is bound again
  // before the effect's hook runs.
  frame.host.Bind();
  OnAnalysisDone();

  // Past frames, the pre pass and the memory passes run only for effects that
  // switch them on; their stages are timed all the same.
  StartStage(Stage::Hist);
  if (history_) RunHistoryCapture(frame);

  StartStage(Stage::Pre);
  if (prePass_) RunPrePass(frame);

  StartStage(Stage::State);
  if (memory_) RunMemoryPasses(frame);

  StartStage(Stage::Main);
  // False both when the effect drew straight into the host's picture and when it drew into the
  // debris target; only the scaled target needs the blit.
  const bool scaled = RunMainPass(frame);

  StartStage(Stage::Blit);
  if (scaled) RunBlit(frame);

  StartStage(Stage::Debris);
  // Comes last because with debris this is what brings the effect's picture to the host.
  // frameStep_ is already this frame's step, renewed in RunFieldStage.
  debris_.Run(GetQuad(), {smoothedField_.Current().GetTextureID(),
                          motionHistoryOn_ ? motionField_.Current().GetTextureID() : 0u,
                          physicsField_.Current().GetTextureID(), frameStep_, frame.host});

  glActiveTexture(GL_TEXTURE0);
  diagnostics::ProcessPassTimers().Report(stageQueries_);
  perfLog_.FrameEnd(frame.host.viewport[2], frame.host.viewport[3], frame.scale);
  return FF_SUCCESS;
}

void FXBase::StartStage(diagnostics::Stage stage) { diagnostics::ProcessPassTimers().StageStart(stage, stageQueries_); }

// Runs for either of two reasons: edge smoothing with a scope of at least 0.5, or an active
// reveal, which compares the stabiliser's two halves. Otherwise frame.input stays the host's
// texture.
void FXBase::RunStabiliserStage(Frame& frame) {
  const float edgeSmooth = fx::ValueOf(params_.edgeSmooth);
  const float amin = passes::SmoothingAmin(edgeSmooth, frameStep_);  // the previous frame's step
  const bool revealActive = motionReveal_ && fx::ValueOf(params_.motionMode) > 0.5f && fx::ValueOf(params_.motion) > 0.001f;
  const bool person = fx::ValueOf(params_.scope) >= 0.5f;

  if (!((person && edgeSmooth > 0.001f) || revealActive)) {
    // Dropping both flags makes the next active frame warm up again, as the pairs then hold
    // pictures from before the pause.
    stabiliserLive_ = revealLive_ = false;
    return;
  }
  if (!stabiliserLive_) stabiliserWarmup_ = revealWarmup_ = 2;
  stabiliserLive_ = true;
  // Reveal switched on while the stabiliser is already running restarts only its own warm-up; the
  // stabiliser's history is still good.
  if (revealActive && !revealLive_) revealWarmup_ = 2;
  revealLive_ = revealActive;

  fx::Size size{std::max(1, static_cast<int>(frame.hardwareWidth)), std::max(1, static_cast<int>(frame.hardwareHeight))};
  // Each side is capped on its own and never enlarged: with a render size of 960 x 540 a 1920 x
  // 1080 input is stabilised at 960 x 540, a 640 x 360 input at its own size.
  if (frame.scale < 0.999f)
    size = {std::min(size.width, frame.renderSize.width), std::min(size.height, frame.renderSize.height)};
  // Without targets the frame goes on with the host's texture, unstabilised.
  if (!PrepareStabiliserTargets(size)) return;

  stabiliserPass_.Run(GetQuad(), stabiliser_.Next(), frame.input, stabiliser_.Current(),
                      {amin, Warm(stabiliserWarmup_)});
  passes::AnalysisPassTimes::Process().End(passes::AnalysisPass::Stabiliser);
  CountDown(stabiliserWarmup_);
  // After the flip Current is this frame's picture and Next the previous one. RunRevealHistory
  // relies on that, so it may only be called after this line.
  stabiliser_.Flip();
  frame.input = stabiliser_.Current().GetTextureID();
  if (revealActive) RunRevealHistory();
  frame.host.Bind();
}

void FXBase::RunRevealHistory() {
  // Raw motion is reported only once the stabiliser has two valid frames to compare.
  const bool warm = revealWarmup_ <= 0 && stabiliserWarmup_ <= 0;
  // The stabiliser has counted down already in this frame, the reveal counter only counts down
  // below. From a fresh start both checks pass for the first time in the third frame.
  revealHistory_.Run(GetQuad(), reveal_.Next(), reveal_.Current(),
                     {stabiliser_.Current(), stabiliser_.Next(), revealChanges_, fx::ValueOf(params_.motionSens),
                      passes::TrailDecay(fx::ValueOf(params_.motionDecay), frameStep_), warm ? 1.0f : 0.0f});
  CountDown(revealWarmup_);
  reveal_.Flip();
  passes::AnalysisPassTimes::Process().End(passes::AnalysisPass::Reveal);
}

// Each pass feeds the next: mask and motion, blurs, smoothing, then physics. Decay and smoothing
// still use the previous frame's step; it is renewed just before the physics.
void FXBase::RunFieldStage(Frame& frame) {
  passes::AnalysisPassTimes& times = passes::AnalysisPassTimes::Process();
  const passes::MaskFieldInput mask{frame.input, frame.maxU, frame.maxV, frame.maskMode, frame.lumaKey};
  if (motionHistoryOn_) {
    const passes::MotionHistoryInput motion{motionField_.Current(), fx::ValueOf(params_.motionSens),
                                            passes::TrailDecay(fx::ValueOf(params_.motionDecay), frameStep_),
                                            Warm(motionWarmup_)};
    // Index ^ 1 picks the framebuffer of the half that is not being read: at index 0 the pass
    // reads motion field 0 and draws into 1. Reading and drawing the same texture is undefined in
    // GL, so the flip must wait until after the draw.
    maskField_.RunField(GetQuad(), fieldOutputs_[motionField_.index ^ 1], mask, &motion);
    CountDown(motionWarmup_);
    motionField_.Flip();
  } else {
    maskField_.RunField(GetQuad(), fieldOutputs_[0], mask, nullptr);
  }
  times.End(passes::AnalysisPass::Mask);
  maskField_.RunBlurs(GetQuad(), {rawField_, rawMask_, blurScratch_, scratchBlurred_, blurScratchOutput_});
  times.End(passes::AnalysisPass::Blur);
  const float edgeSmooth = fx::ValueOf(params_.edgeSmooth);
  // With smoothing off the pass still runs, with amin 1, because the smoothed field and
  // trackedSignal_ it draws are what the physics and the effect read.
  const float amin = edgeSmooth > 0.001f ? passes::SmoothingAmin(edgeSmooth, frameStep_) : 1.0f;
  fieldSmoothing_.Run(GetQuad(), smoothingOutputs_[smoothedField_.index ^ 1], rawField_.GetTextureID(),
                      smoothedField_.Current(), {amin, Warm(fieldWarmup_)});
  CountDown(fieldWarmup_);
  smoothedField_.Flip();
  times.End(passes::AnalysisPass::Smoothing);

  const double hostTime = GetHostTime();
  frameStep_ = passes::FrameStep(hostTime, lastHostTime_);
  lastHostTime_ = hostTime;
  RunPhysics();
  times.End(passes::AnalysisPass::Physics);
  times.FrameDone();
}

void FXBase::RunPhysics() {
  // The two pairs share one index.
  physics_.Run(GetQuad(), physicsOutputs_[physicsField_.index ^ 1],
               {trackedSignal_, physicsField_.Current(), springState_.Current(), physicsGradients_, frameStep_,
                Warm(physicsWarmup_), fx::ValueOf(params_.inertia, 1.0f)});
  // Both pairs flip together. If one did not, physicsOutputs_, chosen by the physics field's index
  // alone, would draw into the spring state being read.
  physicsField_.Flip();
  springState_.Flip();
  CountDown(physicsWarmup_);
}

// Takes the Current half of each pair, so it gives this frame's analysis only after RunFieldStage.
// A field 270 high gives a texel height of about 0.0037; without motion history the motion texture
// is 0.
passes::EffectInputs FXBase::EffectInputsOf(const Frame& frame, float beatClock) const {
  return {frame.input,
          frame.maxU,
          frame.maxV,
          smoothedField_.Current().GetTextureID(),
          1.0f / static_cast<float>(frame.fieldHeight),
          beatClock,
          motionHistoryOn_ ? motionField_.Current().GetTextureID() : 0u,
          physicsField_.Current().GetTextureID()};
}

void FXBase::RunHistoryCapture(const Frame& frame) {
  // An effect without a delay parameter passes nullopt, which stays distinct from a delay of 0.
  history_->Capture(GetQuad(), {{frame.host.viewport[2], frame.host.viewport[3]},
                                GetHostTime(),
                                params_.delay ? std::optional<float>(params_.delay->GetValue()) : std::nullopt,
                                frame.input,
                                frame.maxU,
                                frame.maxV});
  frame.host.Bind();
}

// The pre and memory passes see the bar counter as the previous main pass left it.
void FXBase::RunPrePass(const Frame& frame) {
  prePass_->Run(*this, GetQuad(), frame.renderSize, frame.unclampedRenderHeight,
                EffectInputsOf(frame, barCounter_ + GetBarPhase()));
  frame.host.Bind();
}

void FXBase::RunMemoryPasses(const Frame& frame) {
  // Gets the pre pass when there is one, hence its place after RunPrePass.
  memory_->Run(*this, GetQuad(),
               {{frame.host.viewport[2], frame.host.viewport[3]}, GetHostTime(), prePass_ ? &*prePass_ : nullptr},
               EffectInputsOf(frame, barCounter_ + GetBarPhase()));
  frame.host.Bind();
}

bool FXBase::RunMainPass(const Frame& frame) {
  // With debris the effect goes into the debris system's target, which its
  // last pass composites into the host's picture: no blit.
  // An effect without a debris parameter gets its "if absent" value.
  const debris::Controls controls{debris::SelectMaterialRow(fx::ValueOf(params_.material), defaultMaterial_),
                                  fx::ValueOf(params_.debris), fx::ValueOf(params_.collide, 1.0f),
                                  fx::ValueOf(params_.ground, 1.0f), fx::ValueOf(params_.inertia, 1.0f)};
  const bool debris = debris_.Prepare(
      controls, {frame.renderSize.width, frame.renderSize.height, frame.host.viewport[2], frame.host.viewport[3]});
  // Debris wins over scaling, so the blit and the debris composite never both run. If the scaled
  // target can't be made, the effect draws at full size into the host's picture.
  const bool scaled = !debris && frame.scale < 0.999f && PrepareScaledTarget(frame.renderSize);
  const ffglex::FFGLFBO* offscreen = debris ? &debris_.EffectTarget() : scaled ? &scaledTarget_ : nullptr;
  const ffglex::FFGLShader& program = GetShader();
  // Filled by one of two constructors, yet alive until the function returns, so the uniforms,
  // bindings and hooks below all fall within the same pass.
  std::optional<passes::PassDraw> pass;
  if (offscreen) {
    pass.emplace(*offscreen, program);
    const GLfloat zero[4] = {0, 0, 0, 0};
    // Clears last frame's picture from the reused target, for pixels the effect may leave undrawn.
    // The host's framebuffer is not cleared on the direct path.
    glClearBufferfv(GL_COLOR, 0, zero);
  } else {
    pass.emplace(program);  // straight into the host's framebuffer and viewport
  }
  // The effect sees the size it renders at, which is the host's viewport of this
  // frame even when the host changed it without RESIZE.
  ffglex::FFGLShader::Set(mainUniforms_.resolution,
                          static_cast<float>(offscreen ? offscreen->GetWidth() : frame.host.viewport[2]),
                          static_cast<float>(offscreen ? offscreen->GetHeight() : frame.host.viewport[3]));

  // The bar counter advances when the host's bar phase falls by more than half a bar.
  const float barPhase = GetBarPhase();
  // From 0.98 to 0.01 the test is 0.48 > 0.01: a counter of 3 becomes 4 and the clock reads 4.01.
  // A small step back from 0.50 to 0.45 doesn't count.
  if (previousBarPhase_ - 0.5f > barPhase) barCounter_ += 1.0f;
  previousBarPhase_ = barPhase;
  passes::BindEffectInputs(*pass, mainUniforms_, EffectInputsOf(frame, barCounter_ + barPhase));
  // Without a reveal field (its allocation failed) unit 6 stays empty and reads
  // as no motion.
  if (motionReveal_) pass->Bind(6, reveal_.Current().GetTextureID());
  // An optional pass that is not valid is left unbound, and the main pass draws all the same.
  if (history_ && history_->Valid()) history_->Bind(*pass, mainUniforms_, GetHostTime());
  if (memory_ && memory_->Valid()) memory_->Bind(*pass, mainUniforms_);
  if (prePass_ && prePass_->Valid()) prePass_->Bind(*pass, mainUniforms_);

  // The brand hooks enclose the effect's own: first before the draw, last after it.
  if (brand_) OnBrandBind(program.GetGLID());
  OnBeforeMainDraw();
  pass->Draw(GetQuad());
  OnAfterMainDraw();
  if (brand_) OnBrandAfterDraw();
  return scaled;
}

void FXBase::RunBlit(const Frame& frame) {
  // The blit is given no target and draws into whatever is bound, so the host comes first.
  frame.host.Bind();
  blit_.Run(GetQuad(), scaledTarget_);
}
