#pragma once
// The effect framework every effect of the family is built on: common
// parameters, shader set-up and the per-frame pipeline around the effect's
// own fragment shader.

#include <GL/glew.h>

#include "ffgl/ffglqs/Effect.h"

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
  // The one call an effect constructor makes, after registering its own
  // parameters: registers the common parameters and sets up the main pass
  // from the effect's fragment source.
  void SetupEffect(const char* shaderSource, int make3D, int defaultMaterial, int defaultScope);

 private:
  int defaultMaterial_ = 0;
  bool motionReveal_ = false;
  bool motionField_ = false;
};
