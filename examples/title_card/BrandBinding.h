#pragma once
// The binding side of the brand kit for one instance: the text lines and the
// logo as textures, remade only when the text or the file changes, and the brand
// uniforms of the main program, set before each main draw.

#include <GL/glew.h>

#include <array>
#include <cstdint>
#include <string>

#include "OwnedTexture.h"
#include "TextAtlas.h"

namespace title_card {

// The framework samples units 0 to 12; the brand textures take the next two.
constexpr GLint kTextUnit = 13;
constexpr GLint kLogoUnit = 14;

// What the effect's parameters say this frame.
struct BrandSettings {
  const std::string& text;
  std::uint64_t textRevision;
  const std::string& logoPath;
  std::uint64_t logoRevision;
  float placement, offsetX, offsetY, size, opacity;
};

class BrandBinding {
 public:
  // With `program` in use: brings the textures up to date, binds them on units 13
  // and 14 and sets every brand uniform of `program`.
  void Bind(GLuint program, const BrandSettings& settings);
  // Unbinds units 13 and 14; unit 0 is active again.
  void Unbind() const;
  // Deletes the textures; the next Bind makes them again.
  void Release();

 private:
  struct Locations {
    GLint text = -1, logo = -1, rows = -1, lines = -1, logoInfo = -1, logoPos = -1;
  };

  void UpdateText(const BrandSettings& settings);
  void UpdateLogo(const BrandSettings& settings);
  void Resolve(GLuint program);

  TextAtlas atlas_;
  OwnedTexture textTexture_;
  OwnedTexture logoTexture_;
  bool textCurrent_ = false, logoCurrent_ = false;
  std::uint64_t textRevision_ = 0, logoRevision_ = 0;
  int logoWidth_ = 0, logoHeight_ = 0;  // 0: no logo
  GLuint resolvedFor_ = 0;
  Locations locations_;
};

}  // namespace title_card
