#pragma once
// The quick-start plug-in: a parameter list read by name, one main fragment
// program composed from a header, one float uniform per number parameter and the
// plug-in's code, the screen quad, and the Init / Update / Render / Clean hooks.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ffgl/CFFGLPlugin.h"
#include "ffgl/ffglex/FFGLScreenQuad.h"
#include "ffgl/ffglex/FFGLShader.h"
#include "ffgl/ffglex/GlContexts.h"
#include "ffgl/ffglqs/FrameClock.h"
#include "ffgl/ffglqs/Param.h"

namespace ffglqs {

// Where a program takes what the host side sends every frame: the default
// uniforms and one float per parameter, in registration order. A parameter is
// sent only when the program holds another value (the program's record, kept
// with it, as other instances draw with it too).
struct HostUniforms {
  GLint time = -1, deltaTime = -1, frame = -1, resolution = -1, bpm = -1, phase = -1;
  std::vector<GLint> params;
};

class Plugin : public CFFGLPlugin {
 public:
  void AddParam(std::shared_ptr<Param> param);
  // nullptr when no parameter has exactly this name.
  std::shared_ptr<Param> GetParam(std::string_view name) const;
  const std::vector<std::shared_ptr<Param>>& GetParams() const { return params_; }

  // The code handed over by the plug-in, before composition.
  const std::string& GetFragmentShader() const { return fragmentShaderCode_; }
  // Header, one "uniform float NAME;" per parameter in registration order (text
  // and file parameters have none), code.
  std::string ComposeFragmentShader(const std::string& code) const;
  // The vertex stage every program of this plug-in's kind is compiled with.
  virtual std::string VertexShaderCode() const = 0;

  // Resolved once for a program after it is compiled.
  HostUniforms ResolveHostUniforms(const ffglex::FFGLShader& shader) const;
  // time, deltaTime, frame, resolution (the viewport), bpm and phase, then every
  // parameter whose value `shader` (the program in use) does not hold yet.
  // Only this sets the parameter uniforms of a program.
  void SendHostUniforms(const ffglex::FFGLShader& shader, const HostUniforms& uniforms) const;

  FFResult InitGL(const FFGLViewportStruct& viewport) final;
  // Deletes every GL object of the instance when its context is current; else
  // (another context or none) only forgets their names.
  FFResult DeInitGL() final;
  bool InOwnGlContext() const final;
  FFResult ProcessOpenGL(const ProcessOpenGLStruct& frame) final;
  FFResult SetFloatParameter(FFUInt32 index, float value) final;
  float GetFloatParameter(FFUInt32 index) const final;
  std::string GetParameterDisplay(FFUInt32 index) const final;
  FFResult SetTextParameter(FFUInt32 index, const char* text) final;
  const char* GetTextParameter(FFUInt32 index) const final;

 protected:
  Plugin() = default;

  void SetFragmentShader(std::string code) { fragmentShaderCode_ = std::move(code); }
  // Declarations this kind of plug-in adds after the header (inputs, samplers).
  virtual std::string FragmentSnippet() const = 0;

  // Runs while the main program may still be linking in the background (where
  // the driver links in parallel): compile other programs here first, then call
  // FinishMainProgram before asking the main program anything.
  virtual FFResult Init() { return FF_SUCCESS; }
  virtual void Update() {}
  virtual FFResult Render(const ProcessOpenGLStruct& frame) = 0;
  virtual void Clean() {}

  // Waits for the main program's link; true when it is linked.
  bool FinishMainProgram() { return shader_.IsReady() || shader_.Finish(); }
  const ffglex::FFGLShader& GetShader() const { return shader_; }
  const ffglex::FFGLScreenQuad& GetQuad() const { return quad_; }
  const FrameClock& GetClock() const { return clock_; }

 private:
  // Takes the context current now as the instance's own.
  void EnterContext();

  ffglex::ContextId context_ = ffglex::kUnnamedContext;
  bool inContext_ = false;
  std::vector<std::shared_ptr<Param>> params_;
  std::string fragmentShaderCode_;
  ffglex::FFGLShader shader_;
  HostUniforms shaderUniforms_;
  ffglex::FFGLScreenQuad quad_;
  FrameClock clock_;
};

}  // namespace ffglqs
