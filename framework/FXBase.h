#pragma once
// The effect framework every effect of the family is built on: common
// parameters, shader set-up and the per-frame pipeline around the effect's
// own fragment shader.

#include <GL/glew.h>

#include <string>

#include "ffgl/ffglex/FFGLShader.h"
#include "ffgl/ffglqs/Effect.h"
#include "framework/EffectSettings.h"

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

  int GetDefaultMaterial() const { return defaultMaterial_; }
  bool HasMotionReveal() const { return motionReveal_; }
  bool HasMotionField() const { return motionField_; }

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
  void SetupEffect(const char* shaderSource, int make3D, int defaultMaterial, int defaultScope);

 private:
  int defaultMaterial_ = 0;
  bool motionReveal_ = false;
  bool motionField_ = false;

  bool preOn_ = false;
  bool stateOn_ = false;
  bool brand_ = false;
  fx::PreSettings pre_;
  fx::StateSettings state_;
  fx::HistorySettings history_;
  std::string preSource_;
  std::string stateSource_;
  ffglex::FFGLShader preProgram_;
  ffglex::FFGLShader stateProgram_;
};
