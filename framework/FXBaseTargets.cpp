// Render-target groups of FXBase. Every group is checked against its recorded
// size first, so a steady frame allocates and clears nothing. A group counts
// as ready only when every one of its targets exists: a group left incomplete
// by a failed allocation is rebuilt whole by the next frame, and no pass ever
// binds a missing target (framebuffer 0 would draw into the host's picture).

#include "ffgl/ffglex/ScopedFBOBinding.h"
#include "framework/FXBase.h"
#include "passes/ClearTarget.h"

namespace {

// Clears the pairs' existing targets to 0; the framebuffer bindings are given back.
void ClearPairs(std::initializer_list<const fx::PingPong*> pairs) {
  const ffglex::ScopedFBOBinding binding;
  for (const fx::PingPong* pair : pairs)
    for (const auto& target : pair->targets)
      if (target.Exists()) passes::ClearToZero(target);
}

}  // namespace

// Rebuilds the whole group when the size changed or any target is missing. Textures come before
// the multi-target framebuffers that attach them, and each failure returns at once, leaving a
// target missing for the next frame's check to find.
bool FXBase::PrepareAnalysisTargets(int fieldHeight) {
  const fx::Size size{fx::kFieldWidth, fieldHeight};
  // The motion field and fieldOutputs_[1] count only with motion history; without it they are
  // never made and would keep the group incomplete forever.
  const bool complete = rawField_.Exists() && blurScratch_.Exists() && rawMask_.Exists() &&
                        scratchBlurred_.Exists() && blurScratchOutput_.Exists() && fieldOutputs_[0].Exists() &&
                        smoothedField_.Exists() && trackedSignal_.Exists() && smoothingOutputs_[0].Exists() &&
                        smoothingOutputs_[1].Exists() &&
                        (!motionHistoryOn_ || (motionField_.Exists() && fieldOutputs_[1].Exists())) &&
                        physicsField_.Exists() &&
                        springState_.Exists() && physicsGradients_.Exists() &&
                        physicsOutputs_[0].Exists() && physicsOutputs_[1].Exists();
  if (analysisSize_ == size && complete) return true;

  // The framebuffers go before the textures attached to them.
  for (passes::MultiTargetFramebuffer& output : fieldOutputs_) output.Release();
  blurScratchOutput_.Release();
  rawField_.Release();
  blurScratch_.Release();
  rawMask_.Release();
  scratchBlurred_.Release();
  for (passes::MultiTargetFramebuffer& output : smoothingOutputs_) output.Release();
  trackedSignal_.Release();
  // The chain stops at the first failure. Both smoothing outputs share the one trackedSignal_: the
  // smoothing pass doesn't read it, so it needs no second half and holds the newest signal
  // whichever half is drawn.
  if (!rawField_.Initialise(size.width, size.height, GL_RGBA16F) ||
      !blurScratch_.Initialise(size.width, size.height, GL_RGBA16F) ||
      !rawMask_.Initialise(size.width, size.height, GL_R16F) ||
      !scratchBlurred_.Initialise(size.width, size.height, GL_RG16F) ||
      !blurScratchOutput_.Initialise({&blurScratch_, &scratchBlurred_}) ||
      !smoothedField_.Initialise(size.width, size.height, GL_RGBA16F) ||
      !trackedSignal_.Initialise(size.width, size.height, GL_RG16F) ||
      !smoothingOutputs_[0].Initialise({&smoothedField_.targets[0], &trackedSignal_}) ||
      !smoothingOutputs_[1].Initialise({&smoothedField_.targets[1], &trackedSignal_}))
    return false;
  // Recorded before the motion and physics targets exist. If one of those fails, the size matches
  // next time but the completeness check still forces a rebuild.
  analysisSize_ = size;
  // Keeps the smoothing from trusting its new pair until both halves have been drawn.
  fieldWarmup_ = 2;

  // fieldOutputs_ is made here because its attachments depend on the switch: three targets with
  // motion history, otherwise two and only the first framebuffer.
  if (motionHistoryOn_) {
    if (!motionField_.Initialise(size.width, size.height, GL_RGBA16F) ||
        !fieldOutputs_[0].Initialise({&rawField_, &rawMask_, &motionField_.targets[0]}) ||
        !fieldOutputs_[1].Initialise({&rawField_, &rawMask_, &motionField_.targets[1]}))
      return false;
    ClearPairs({&motionField_});
    motionWarmup_ = 2;
  } else if (!fieldOutputs_[0].Initialise({&rawField_, &rawMask_})) {
    return false;
  }
  for (passes::MultiTargetFramebuffer& output : physicsOutputs_) output.Release();
  physicsGradients_.Release();
  // The gradients get the margin on both sides, hence twice per dimension. Output k joins spring
  // state k and physics field k, which is why RunPhysics can choose by one index.
  if (!physicsField_.Initialise(size.width, size.height, GL_RGBA16F) ||
      !springState_.Initialise(size.width, size.height, GL_RGBA16F) ||
      !physicsGradients_.Initialise(size.width + 2 * passes::kGradientMargin,
                                    size.height + 2 * passes::kGradientMargin, GL_RGBA32F) ||
      !physicsOutputs_[0].Initialise({&springState_.targets[0], &physicsField_.targets[0]}) ||
      !physicsOutputs_[1].Initialise({&springState_.targets[1], &physicsField_.targets[1]}))
    return false;
  // The first physics frame already reads these pairs, and new textures hold undefined values.
  ClearPairs({&physicsField_, &springState_});
  physicsWarmup_ = 2;
  // Back to the starting value, so the next step isn't measured from a frame before the rebuild.
  lastHostTime_ = -1.0;
  return true;
}

// Called after RunStabiliserStage has set its warm-ups and before a pass reads them, so a new size
// starts both histories over in the same frame.
bool FXBase::PrepareStabiliserTargets(fx::Size size) {
  const bool complete = stabiliser_.Exists() && (!motionReveal_ || (reveal_.Exists() && revealChanges_.Exists()));
  if (stabiliserSize_ == size && complete) return true;

  reveal_.Release();
  revealChanges_.Release();
  const bool made = stabiliser_.Initialise(size.width, size.height, GL_RGBA8) &&
                    (!motionReveal_ || (reveal_.Initialise(size.width, size.height, GL_RGBA8) &&
                                        revealChanges_.Initialise(size.width, size.height, GL_RGBA8)));
  if (made) {
    // New textures hold undefined values, and the first frames read them as
    // history (the stabiliser's colour fallback, the reveal trail).
    ClearPairs({&stabiliser_, &reveal_});
  } else {
    // All or nothing: after a failure no target of the group is left. The size is recorded even
    // so, but the missing targets make the next call try again.
    stabiliser_.Release();
    reveal_.Release();
    revealChanges_.Release();
  }
  stabiliserSize_ = size;
  stabiliserWarmup_ = 2;
  revealWarmup_ = 2;
  return made;
}

bool FXBase::PrepareScaledTarget(fx::Size size) {
  if (scaledSize_ == size && scaledTarget_.Exists()) return true;
  scaledTarget_.Release();
  const bool made = scaledTarget_.Initialise(size.width, size.height, GL_RGBA8);
  // A failure records an empty size. The new target needs no clearing here, since RunMainPass
  // clears it before each use.
  scaledSize_ = made ? size : fx::Size{};
  return made;
}

// The pairs flip after each draw, so Current is the half drawn last. MaskField is the raw field as
// it stands after the blurs.
GLuint FXBase::AnalysisTexture(AnalysisTarget target) const {
  switch (target) {
    case AnalysisTarget::MaskField: return rawField_.GetTextureID();
    case AnalysisTarget::SmoothedField: return smoothedField_.Current().GetTextureID();
    case AnalysisTarget::MotionField: return motionField_.Current().GetTextureID();
    case AnalysisTarget::PhysicsField: return physicsField_.Current().GetTextureID();
    case AnalysisTarget::SpringState: return springState_.Current().GetTextureID();
    case AnalysisTarget::Stabiliser: return stabiliser_.Current().GetTextureID();
    case AnalysisTarget::Reveal: return reveal_.Current().GetTextureID();
  }
  // Reached only by a value outside the enumeration. Without a default case, compilers can warn
  // when a new enumerator isn't handled.
  return 0;
}
