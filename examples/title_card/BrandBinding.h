#pragma once
// The binding side of the brand kit for one instance: the text lines and the
// logo as textures, remade only when the text or the file changes, and the brand
// uniforms of the main program, set before each main draw.
//
// A new text is laid out and a new logo decoded by the instance's BrandWorker,
// off the render thread: until it is ready the frames show the old one (or none),
// and the first frame after shows the new one. FX_BRAND_WAIT_FOR_LOAD=1 (read when
// the binding is made) makes the frame that asks wait for it instead, so that
// written frames never depend on the worker's timing.

#include <GL/glew.h>

#include <cstdint>
#include <memory>

#include "BrandWorker.h"
#include "OwnedTexture.h"
#include "TextAtlas.h"

namespace title_card {

// The framework samples units 0 to 12; the brand textures take the next two.
constexpr GLint kTextUnit = 13;
constexpr GLint kLogoUnit = 14;

// What the effect's parameters say this frame.
struct BrandSettings {
  TextValue text;
  TextValue logoPath;
  float placement, offsetX, offsetY, size, opacity;
};

class BrandBinding {
 public:
  BrandBinding();

  // With `program` in use: asks for what changed, brings the textures up to date
  // with what is ready, binds them on units 13 and 14 and sets every brand uniform
  // of `program`.
  void Bind(GLuint program, const BrandSettings& settings);
  // Unbinds units 13 and 14; unit 0 is active again.
  void Unbind() const;
  // Stops the worker and deletes the textures; the next Bind asks and makes them again.
  void Release();
  // Stops the worker and waits for it; no GL. The textures stay, and the next Bind
  // asks again for what the worker had not handed over.
  void StopWorker();

 private:
  struct Locations {
    GLint text = -1, logo = -1, rows = -1, lines = -1, logoInfo = -1, logoPos = -1;
  };
  // A parameter's value as far as the worker was asked about it.
  struct Asked {
    bool ever = false;
    std::uint64_t revision = 0;
    bool awaited = false;  // asked, its result not taken yet
    bool Changed(const TextValue& value) const { return !ever || value->revision != revision; }
    void Remember(const TextValue& value) { ever = awaited = true, revision = value->revision; }
  };

  void Ask(const BrandSettings& settings);
  void TakeText();
  void TakeLogo();
  void Resolve(GLuint program);

  const bool waitForLoad_;
  BrandWorker worker_;
  Asked askedText_, askedLogo_;
  std::unique_ptr<TextAtlas> atlas_ = std::make_unique<TextAtlas>();  // the lines shown
  OwnedTexture textTexture_;
  OwnedTexture logoTexture_;
  int logoWidth_ = 0, logoHeight_ = 0;  // 0: no logo
  GLuint resolvedFor_ = 0;
  Locations locations_;
};

}  // namespace title_card
