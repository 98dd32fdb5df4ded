#include "passes/PrePass.h"

namespace passes {

bool PrePass::Compile(const ffglqs::Plugin& plugin, const std::string& source) {
  if (!program_.Compile(plugin.VertexShaderCode(), plugin.ComposeFragmentShader(source))) return false;
  hostUniforms_ = plugin.ResolveHostUniforms(program_);
  uniforms_ = PrepareEffectProgram(program_);
  return true;
}

void PrePass::Release() {
  program_.FreeGLResources();
  target_.Release();
  size_ = {};
}

bool PrePass::Prepare(fx::Size size) {
  if (size_ == size && target_.Exists()) return true;
  target_.Release();
  const bool made = target_.Initialise(size.width, size.height, settings_.gridWidth > 0 ? GL_RGBA32F : GL_RGBA16F);
  size_ = made ? size : fx::Size{};
  return made;
}

void PrePass::Run(const ffglqs::Plugin& plugin, const ffglex::FFGLScreenQuad& quad, fx::Size renderSize, int unclampedRenderHeight,
                  const EffectInputs& inputs) {
  if (!Prepare(PreSize(renderSize, unclampedRenderHeight, settings_))) return;
  ScopedPass pass(target_, program_);
  plugin.SendHostUniforms(hostUniforms_);
  // The effect sees the size it renders at, not the reduced target's.
  ffglex::FFGLShader::Set(uniforms_.resolution, static_cast<float>(renderSize.width),
                          static_cast<float>(renderSize.height));
  BindEffectInputs(pass, uniforms_, inputs);
  ffglex::FFGLShader::Set(uniforms_.preTexel, 1.0f / static_cast<float>(size_.width),
                          1.0f / static_cast<float>(size_.height));
  pass.Draw(quad);
}

void PrePass::Bind(ScopedPass& pass, const EffectUniforms& uniforms) const {
  pass.Bind(4, target_.GetTextureID());
  ffglex::FFGLShader::Set(uniforms.preTexel, 1.0f / static_cast<float>(size_.width),
                          1.0f / static_cast<float>(size_.height));
}

}  // namespace passes
