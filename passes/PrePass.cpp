/*
 * Renders the hook program once into a target that is kept between frames and remade when its
 * computed size changes. Run draws it, and later passes call Bind to sample the result.
 */
#include "passes/PrePass.h"

namespace passes {

bool PrePass::Compile(const ffglqs::Plugin& plugin, const std::string& source) {
  return hook_.Compile(plugin, source);
}

void PrePass::Release() {
  hook_.program.FreeGLResources();
  target_.Release();
  size_ = {};
}

// True means the target is ready, whether kept or new. On failure size_ becomes zero, which makes
// Valid() false and lets the next frame try again.
bool PrePass::Prepare(fx::Size size) {
  if (size_ == size && target_.Exists()) return true;
  target_.Release();
  const bool made = target_.Initialise(size.width, size.height, settings_.gridWidth > 0 ? GL_RGBA32F : GL_RGBA16F);
  size_ = made ? size : fx::Size{};
  return made;
}

void PrePass::Run(const ffglqs::Plugin& plugin, const ffglex::FFGLScreenQuad& quad, fx::Size renderSize, int unclampedRenderHeight,
                  const EffectInputs& inputs) {
  // Must precede PassDraw, which takes the framebuffer and viewport size from the target.
  if (!Prepare(PreSize(renderSize, unclampedRenderHeight, settings_))) return;
  PassDraw pass(target_, hook_.program);
  plugin.SendHostUniforms(hook_.program, hook_.host);
  // The effect sees the size it renders at, not the reduced target's.
  ffglex::FFGLShader::Set(hook_.uniforms.resolution, static_cast<float>(renderSize.width),
                          static_cast<float>(renderSize.height));
  BindEffectInputs(pass, hook_.uniforms, inputs);
  // Set directly because Bind would also attach the texture being drawn into as an input.
  ffglex::FFGLShader::Set(hook_.uniforms.preTexel, 1.0f / static_cast<float>(size_.width),
                          1.0f / static_cast<float>(size_.height));
  pass.Draw(quad);
}

// Call only while Valid() holds: a zero size_ would be a divisor here.
void PrePass::Bind(PassDraw& pass, const EffectUniforms& uniforms) const {
  pass.Bind(4, target_.GetTextureID());
  ffglex::FFGLShader::Set(uniforms.preTexel, 1.0f / static_cast<float>(size_.width),
                          1.0f / static_cast<float>(size_.height));
}

}  // namespace passes
