// The analysis targets as numbers against a reference: the mask pass, its
// blurs, the field smoothing and the body physics as they were computed before they were
// made cheaper (tests/analysis_reference, the same shaders as then, driven as the
// framework drove them), run in the test on their own chain of targets from the
// picture the framework's mask pass read. Over the golden frames' clip in
// the settings of AnalysisDigests, every texel of the mask field, the smoothed
// field, the physics field and the spring state must stay within rounding of the
// reference: at most 2^-6 of the value or 2^-10, whichever is larger, and on
// average at most 1e-5. The physics' rounding reaches the spring velocity
// through the body's acceleration, a difference over one frame step times three
// times Inertia: there the physics as it is now strays up to 3.4 times 2^-8 of
// the value (0.002), everywhere else under half of that, and on average under
// 1e-6. A spring constant 5 % off, two window weights swapped or the blur one
// texel shifted each exceed this bound. The other analysis targets keep their
// bits (AnalysisDigests).

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "ffgl/ffglex/FFGLFBO.h"
#include "ffgl/ffglex/FFGLScreenQuad.h"
#include "ffgl/ffglex/FFGLShader.h"
#include "passes/PingPong.h"
#include "host/core/media/SyntheticClip.h"
#include "passes/MultiTargetFramebuffer.h"
#include "passes/PassDraw.h"
#include "passes/PassProgram.h"
#include "passes/Smoothing.h"
#include "tests/FieldsFixture.h"
#include "tests/GoldenClipSettings.h"

namespace fxtest::reference {
extern const char reference_mask_field[];
extern const char reference_blur[];
extern const char reference_field_smooth[];
extern const char reference_physics[];
}  // namespace fxtest::reference

namespace fxtest {
namespace {

constexpr int kWidth = 320, kHeight = 180;

enum Compared { kMaskField, kSmoothedField, kPhysicsField, kSpringState, kCompared };
const char* const kComparedParams[kCompared] = {"Analysis_Mask_Field", "Analysis_Smoothed_Field",
                                                "Analysis_Physics_Field", "Analysis_Spring_State"};
const char* const kComparedNames[kCompared] = {"mask field", "smoothed field", "physics field", "spring state"};

std::vector<float> ReadTexture(GLuint texture) {
  glBindTexture(GL_TEXTURE_2D, texture);
  GLint width = 0, height = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  std::vector<float> values(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, values.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  return values;
}

// What one frame of the reference analysis reads besides its own state.
struct ReferenceFrame {
  GLuint input;  // what the framework's mask pass read: the stabilised picture or the host's
  float maskMode, lumaKey;
  float smoothingAmin, fieldWarm;
  float frameStep, physicsWarm, inertia;
};

// The mask pass, blurs, smoothing and physics as they were, each pass's targets as the
// framework kept them then.
class ReferenceAnalysis {
 public:
  bool Initialise(int width, int height) {
    using passes::CompilePass;
    if (!quad_.Initialise() || !CompilePass(maskPass_, reference::reference_mask_field, {{"inputTexture", 0}}) ||
        !CompilePass(blur_, reference::reference_blur, {{"src", 0}, {"taps", 1}}) ||
        !CompilePass(smooth_, reference::reference_field_smooth, {{"curTex", 0}, {"prevTex", 1}}) ||
        !CompilePass(physics_, reference::reference_physics,
                     {{"fieldTex", 0}, {"physTex", 1}, {"physVTex", 2}, {"signalBeforeTex", 3}}))
      return false;
    if (!rawMask_.Initialise(width, height, GL_R16F) || !scratch_.Initialise(width, height, GL_RGBA16F) ||
        !scratchBlurred_.Initialise(width, height, GL_RG16F) || !mask_.Initialise(width, height, GL_RGBA16F) ||
        !tracked_.Initialise(width, height, GL_RG16F) || !smoothed_.Initialise(width, height, GL_RGBA16F) ||
        !physicsField_.Initialise(width, height, GL_RGBA16F) || !spring_.Initialise(width, height, GL_RGBA16F) ||
        !signalBefore_.Initialise(width, height, GL_RG16F) ||
        !raw_.Initialise(width, height, GL_RGBA16F) || !rawOut_.Initialise({&raw_, &rawMask_}) ||
        !scratchOut_.Initialise({&scratch_, &scratchBlurred_}))
      return false;
    for (int k = 0; k < 2; ++k)
      if (!smoothOut_[k].Initialise({&smoothed_.targets[k], &tracked_}) ||
          !physicsOut_[k].Initialise({&spring_.targets[k], &physicsField_.targets[k], &signalBefore_.targets[k]}))
        return false;
    for (const fx::PingPong* pair : {&smoothed_, &physicsField_, &spring_, &signalBefore_})
      for (const ffglex::FFGLFBO& target : pair->targets) Clear(target.GetGLID());
    return true;
  }

  ~ReferenceAnalysis() {
    for (passes::MultiTargetFramebuffer& out : smoothOut_) out.Release();
    for (passes::MultiTargetFramebuffer& out : physicsOut_) out.Release();
    scratchOut_.Release();
    rawOut_.Release();
    for (ffglex::FFGLFBO* target : {&raw_, &rawMask_, &scratch_, &scratchBlurred_, &mask_, &tracked_}) target->Release();
    for (fx::PingPong* pair : {&smoothed_, &physicsField_, &spring_, &signalBefore_}) pair->Release();
    for (ffglex::FFGLShader* program : {&maskPass_, &blur_, &smooth_, &physics_}) program->FreeGLResources();
    quad_.Release();
  }

  void Run(const ReferenceFrame& frame) {
    using ffglex::FFGLShader;
    const auto width = mask_.GetWidth(), height = mask_.GetHeight();
    const float texelY = 1.0f / static_cast<float>(height);
    {
      passes::PassDraw pass(rawOut_.GetGLID(), width, height, maskPass_);
      pass.Bind(0, frame.input);
      FFGLShader::Set(maskPass_.UniformLocation("maxUV"), 1.0f, 1.0f);
      FFGLShader::Set(maskPass_.UniformLocation("fieldTexel"), 0.0020833334f, texelY);
      FFGLShader::Set(maskPass_.UniformLocation("maskMode"), frame.maskMode);
      FFGLShader::Set(maskPass_.UniformLocation("lumaKey"), frame.lumaKey);
      pass.Draw(quad_);
    }
    struct Axis {
      GLuint framebuffer;
      GLuint from, taps;
      float dirX, dirY, index;
    };
    for (const Axis& axis : {Axis{scratchOut_.GetGLID(), raw_.GetTextureID(), rawMask_.GetTextureID(), 0.0020833334f,
                                  0.0f, 0.0f},
                             Axis{mask_.GetGLID(), scratch_.GetTextureID(), scratchBlurred_.GetTextureID(), 0.0f,
                                  texelY, 1.0f}}) {
      passes::PassDraw pass(axis.framebuffer, width, height, blur_);
      pass.Bind(0, axis.from);
      pass.Bind(1, axis.taps);
      FFGLShader::Set(blur_.UniformLocation("dir"), axis.dirX, axis.dirY);
      FFGLShader::Set(blur_.UniformLocation("passIndex"), axis.index);
      pass.Draw(quad_);
    }
    {
      const passes::MultiTargetFramebuffer& out = smoothOut_[smoothed_.index ^ 1];
      passes::PassDraw pass(out.GetGLID(), width, height, smooth_);
      pass.Bind(0, mask_.GetTextureID());
      pass.Bind(1, smoothed_.Current().GetTextureID());
      FFGLShader::Set(smooth_.UniformLocation("amin"), frame.smoothingAmin);
      FFGLShader::Set(smooth_.UniformLocation("warm"), frame.fieldWarm);
      pass.Draw(quad_);
      smoothed_.Flip();
    }
    const passes::MultiTargetFramebuffer& out = physicsOut_[physicsField_.index ^ 1];
    {
      passes::PassDraw pass(out.GetGLID(), width, height, physics_);
      pass.Bind(0, tracked_.GetTextureID());
      pass.Bind(1, physicsField_.Current().GetTextureID());
      pass.Bind(2, spring_.Current().GetTextureID());
      pass.Bind(3, signalBefore_.Current().GetTextureID());
      FFGLShader::Set(physics_.UniformLocation("fieldTexel"), 0.0020833334f, texelY);
      FFGLShader::Set(physics_.UniformLocation("dt"), frame.frameStep);
      FFGLShader::Set(physics_.UniformLocation("warm"), frame.physicsWarm);
      FFGLShader::Set(physics_.UniformLocation("inertia"), frame.inertia);
      pass.Draw(quad_);
    }
    physicsField_.Flip();
    spring_.Flip();
    signalBefore_.Flip();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(0);
  }

  GLuint Texture(Compared target) const {
    switch (target) {
      case kMaskField: return mask_.GetTextureID();
      case kSmoothedField: return smoothed_.Current().GetTextureID();
      case kPhysicsField: return physicsField_.Current().GetTextureID();
      default: return spring_.Current().GetTextureID();
    }
  }

 private:
  static void Clear(GLuint framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const GLfloat zero[4] = {0, 0, 0, 0};
    glClearBufferfv(GL_COLOR, 0, zero);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  ffglex::FFGLScreenQuad quad_;
  ffglex::FFGLShader maskPass_, blur_, smooth_, physics_;
  ffglex::FFGLFBO raw_, rawMask_, scratch_, scratchBlurred_, mask_, tracked_;
  fx::PingPong smoothed_, physicsField_, spring_, signalBefore_;
  passes::MultiTargetFramebuffer rawOut_, scratchOut_, smoothOut_[2], physicsOut_[2];
};

// How far one target strays from its reference over a run.
struct Difference {
  double largest = 0;       // absolute
  double largestShare = 0;  // of what rounding allows at that texel (1: at the bound)
  double sum = 0;
  double count = 0;

  void Add(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      const double d = std::fabs(static_cast<double>(got[i]) - want[i]);
      const double allowed = std::max(std::fabs(static_cast<double>(want[i])) / 64.0, 1.0 / 1024.0);
      largest = std::max(largest, std::isnan(d) ? INFINITY : d);
      largestShare = std::max(largestShare, std::isnan(d) ? INFINITY : d / allowed);
      sum += d;
    }
    count += static_cast<double>(got.size());
  }
  double Mean() const { return count > 0 ? sum / count : 0.0; }
};

class AnalysisBound : public FieldsFixture {
 protected:
  AnalysisBound() : FieldsFixture(kMotionPath) {}

  float Param(const char* name) { return instance_->GetParam(host_.ParameterIndex(name)); }

  void Run(const AnalysisSetting& setting, Difference (&differences)[kCompared]) {
    Create(kWidth, kHeight);
    frames_ = 0;
    for (const auto& [name, value] : setting.params) Set(name, value);
    const int fieldHeight = static_cast<int>(std::lround(480.0 * kHeight / kWidth));
    ReferenceAnalysis reference;
    ASSERT_TRUE(reference.Initialise(480, fieldHeight));
    const float edgeSmooth = Param("Edge_Smooth");
    const float inertia = Param("Inertia");
    float previousStep = 1.0f / 60.0f;  // the smoothing's rate follows the previous frame's step
    for (int k = 0; k < kGoldenClipFrames; ++k) {
      ASSERT_EQ(Frame(fxhost::SyntheticFrame(k, kWidth, kHeight, false), kGoldenClipFps), FF_SUCCESS);
      // The first frame has no earlier host time; later ones are 1/10 s apart,
      // clamped to 1/15 s. Both warm-ups last two frames.
      const float step = k == 0 ? 1.0f / 60.0f : 1.0f / 15.0f;
      const float warm = k < 2 ? 0.0f : 1.0f;
      const float amin = edgeSmooth > 0.001f ? passes::SmoothingAmin(edgeSmooth, previousStep) : 1.0f;
      GLuint textures[kCompared];
      for (int t = 0; t < kCompared; ++t)
        textures[t] = static_cast<GLuint>(instance_->GetParam(host_.ParameterIndex(kComparedParams[t])));
      // The stabiliser, when it runs, feeds the mask pass.
      const auto stabilised = static_cast<GLuint>(instance_->GetParam(host_.ParameterIndex("Analysis_Stabiliser")));
      const float maskMode = Param("Scope") < 0.5f ? 2.0f : Param("Mask_Source");
      reference.Run({stabilised ? stabilised : input_->Name(), maskMode, Param("Luma_Key"), amin, warm, step, warm,
                     inertia});
      previousStep = step;
      for (int t = 0; t < kCompared; ++t)
        differences[t].Add(ReadTexture(textures[t]), ReadTexture(reference.Texture(static_cast<Compared>(t))));
    }
  }
};

TEST_F(AnalysisBound, GoldenClipWithinRoundingOfTheReference) {
  const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (renderer.rfind("llvmpipe", 0) != 0) GTEST_SKIP() << "measured on llvmpipe, not " << renderer;

  for (const AnalysisSetting& setting : kAnalysisSettings) {
    Difference differences[kCompared];
    Run(setting, differences);
    if (HasFatalFailure()) return;
    for (int t = 0; t < kCompared; ++t) {
      const Difference& d = differences[t];
      std::printf("%-19s %-15s largest %.3g (%.2f of the bound), mean %.3g\n", setting.name, kComparedNames[t],
                  d.largest, d.largestShare, d.Mean());
      EXPECT_LE(d.largestShare, 1.0) << kComparedNames[t] << " in " << setting.name << ": largest " << d.largest;
      EXPECT_LE(d.Mean(), 1e-5) << kComparedNames[t] << " in " << setting.name;
    }
  }
}

}  // namespace
}  // namespace fxtest
