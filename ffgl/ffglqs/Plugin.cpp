/*
 * Drives one plug-in instance through the host's calls: InitGL builds the programs and objects,
 * ProcessOpenGL draws a frame, and DeInitGL gives everything back. The parameter list ties the
 * parts together, as a position in params_ is the index the host passes, the entry in a program's
 * uniform locations and the slot in its record of sent values. Parameters and fragment code have
 * to be in place before InitGL, which composes the main shader from both.
 */
#include "ffgl/ffglqs/Plugin.h"

#include <bit>

#include "ffgl/ffglex/FFGLExtensions.h"
#include "ffgl/ffglex/GlNames.h"
#include "ffgl/ffglqs/ParamText.h"
#include "ffgl/ffglqs/ShaderTexts.h"

namespace ffglqs {
namespace {

// The record of a value never sent: a quiet NaN, which no parameter holds.
constexpr std::uint32_t kNothingSent = 0x7fc00001u;

}  // namespace

// The parameter must not be null, as it is dereferenced at once. Info and object are added in the
// same step to keep the host's index and the position in params_ equal.
void Plugin::AddParam(std::shared_ptr<Param> param) {
  AddParamInfo(param->GetInfo());
  params_.push_back(std::move(param));
}

// A linear search in registration order, so of two parameters with the same name the earlier one
// is found.
std::shared_ptr<Param> Plugin::GetParam(std::string_view name) const {
  for (const auto& param : params_)
    if (param->GetName() == name) return param;
  return nullptr;
}

std::string Plugin::ComposeFragmentShader(const std::string& code) const {
  std::string text = glsl::plugin_header;
  text += FragmentSnippet();
  for (const auto& param : params_)
    if (!CarriesText(param->GetInfo().type)) text += "uniform float " + param->GetName() + ";\n";
  // The code goes last because GLSL wants a uniform declared before it is used.
  text += code;
  return text;
}

HostUniforms Plugin::ResolveHostUniforms(const ffglex::FFGLShader& shader) const {
  HostUniforms u;
  u.time = shader.UniformLocation("time");
  u.deltaTime = shader.UniformLocation("deltaTime");
  u.frame = shader.UniformLocation("frame");
  u.resolution = shader.UniformLocation("resolution");
  u.bpm = shader.UniformLocation("bpm");
  u.phase = shader.UniformLocation("phase");
  // Text parameters get an entry too, though no uniform is declared for them, so that u.params[i]
  // belongs to params_[i].
  for (const auto& param : params_) u.params.push_back(shader.UniformLocation(param->GetName().c_str()));
  // Sized here, so that no frame allocates; a program shared with an instance
  // that already sized it keeps its record.
  if (shader.SentValues().size() != u.params.size()) shader.SentValues().assign(u.params.size(), kNothingSent);
  return u;
}

void Plugin::SendHostUniforms(const ffglex::FFGLShader& shader, const HostUniforms& u) const {
  using ffglex::FFGLShader;
  const FFGLViewportStruct& viewport = GetViewport();
  FFGLShader::Set(u.time, clock_.Time());
  FFGLShader::Set(u.deltaTime, clock_.DeltaTime());
  FFGLShader::Set(u.frame, clock_.Frame());
  FFGLShader::Set(u.resolution, static_cast<float>(viewport.width), static_cast<float>(viewport.height));
  FFGLShader::Set(u.bpm, GetBpm());
  FFGLShader::Set(u.phase, GetBarPhase());
  std::vector<std::uint32_t>& sent = shader.SentValues();
  for (std::size_t i = 0; i < params_.size() && i < u.params.size() && i < sent.size(); ++i) {
    const float value = params_[i]->GetValue();
    // Compared as bits, not as floats: a NaN then equals its own record and is not sent again
    // every frame, while kNothingSent differs from any ordinary number, 0.0 included, so the first
    // frame sends them all.
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    if (bits == sent[i]) continue;
    FFGLShader::Set(u.params[i], value);
    sent[i] = bits;
  }
}

FFResult Plugin::InitGL(const FFGLViewportStruct& viewport) {
  const bool loaded = ffglex::InitGLExtensions();
  if (loaded) EnterContext();
  // The order matters: Start only begins the main program, Init can start others beside it, and
  // FinishMainProgram then waits. The first failure skips the rest. Uniform locations are read
  // afterwards because they exist only in a linked program.
  const bool ready = loaded && shader_.Start(VertexShaderCode(), ComposeFragmentShader(fragmentShaderCode_)) &&
                     quad_.Initialise() && Init() == FF_SUCCESS && FinishMainProgram();
  if (ready) shaderUniforms_ = ResolveHostUniforms(shader_);
  if (!ready) {
    // Whatever was made so far goes again, the plug-in's own objects included.
    DeInitGL();
    return FF_FAIL;
  }
  RecordViewport(viewport);
  return FF_SUCCESS;
}

void Plugin::EnterContext() {
  // A second InitGL without a DeInitGL between keeps the first context, so one entry is matched by
  // one LeaveContext.
  if (!inContext_) context_ = ffglex::EnterCurrentContext();
  inContext_ = true;
}

bool Plugin::InOwnGlContext() const { return ffglex::IsCurrentContext(context_); }

FFResult Plugin::DeInitGL() {
  // Names that are only forgotten need no context, and no GL call to find it.
  const bool current = ffglex::GlNamesDeletable() && InOwnGlContext();
  {
    // Has to outlive the three releases below. In a foreign context the same numbers may name
    // somebody else's objects, so there they are dropped without being deleted.
    const ffglex::ScopedForgetGlNames forget(!current);
    shader_.FreeGLResources();
    quad_.Release();
    Clean();
  }
  if (inContext_) ffglex::LeaveContext(context_, current);
  inContext_ = false;
  return FF_SUCCESS;
}

FFResult Plugin::ProcessOpenGL(const ProcessOpenGLStruct& frame) {
  if (!shader_.IsReady()) return FF_FAIL;
  // Ticked before the uniforms go out, so the shader gets this frame's time and step.
  clock_.Tick(GetHostTime());
  // Uniforms are written to the program in use, so this precedes SendHostUniforms and whatever
  // Update sets.
  shader_.Use();
  SendHostUniforms(shader_, shaderUniforms_);
  Update();
  const FFResult result = Render(frame);
  glUseProgram(0);
  return result;
}

FFResult Plugin::SetFloatParameter(FFUInt32 index, float value) {
  if (index >= params_.size() || CarriesText(params_[index]->GetInfo().type)) return FF_FAIL;
  params_[index]->SetValue(value);
  return FF_SUCCESS;
}

float Plugin::GetFloatParameter(FFUInt32 index) const {
  // An unknown index reads as 0, which a caller cannot tell from a real zero.
  return index < params_.size() ? params_[index]->GetValue() : 0.0f;
}

FFResult Plugin::SetTextParameter(FFUInt32 index, const char* text) {
  // The cast gives null for a number parameter, so that ends in FF_FAIL just like an index out of
  // range.
  auto* param = index < params_.size() ? dynamic_cast<ParamText*>(params_[index].get()) : nullptr;
  return param && param->SetText(text) ? FF_SUCCESS : FF_FAIL;
}

const char* Plugin::GetTextParameter(FFUInt32 index) const {
  const auto* param = index < params_.size() ? dynamic_cast<const ParamText*>(params_[index].get()) : nullptr;
  return param ? param->Chars() : nullptr;
}

std::string Plugin::GetParameterDisplay(FFUInt32 index) const {
  return index < params_.size() ? params_[index]->DisplayText() : std::string();
}

}  // namespace ffglqs
