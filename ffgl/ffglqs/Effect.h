#pragma once
// A plug-in with one input texture: its fragment code reads `i_uv` and
// `inputTexture`, and its vertex stage scales the quad's uv by `maxUV`.

#include "ffgl/ffglqs/Plugin.h"

namespace ffglqs {

class Effect : public Plugin {
 public:
  std::string VertexShaderCode() const override;

 protected:
  explicit Effect(bool supportTopLeftTextureOrientation);
  std::string FragmentSnippet() const override;
};

}  // namespace ffglqs
