#include "BrandBinding.h"

#include "LogoFile.h"
#include "ffgl/ffglex/FFGLLog.h"
#include "ffgl/ffglex/ScopedHostState.h"

namespace title_card {
namespace {

void SetSampling(GLenum minFilter) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

void BrandBinding::Bind(GLuint program, const BrandSettings& settings) {
  if (program != resolvedFor_) Resolve(program);
  glActiveTexture(GL_TEXTURE0 + kTextUnit);
  UpdateText(settings);
  glBindTexture(GL_TEXTURE_2D, textTexture_.Name());
  glActiveTexture(GL_TEXTURE0 + kLogoUnit);
  UpdateLogo(settings);
  glBindTexture(GL_TEXTURE_2D, logoTexture_.Name());

  // The program is shared by every instance of the effect: all of it is set each draw.
  glUniform1i(locations_.text, kTextUnit);
  glUniform1i(locations_.logo, kLogoUnit);
  glUniform4fv(locations_.rows, kMaxLines, atlas_.rows[0].data());
  glUniform1i(locations_.lines, atlas_.lines);
  const bool hasLogo = logoHeight_ > 0;
  glUniform4f(locations_.logoInfo, hasLogo ? 1.0f : 0.0f,
              hasLogo ? static_cast<float>(logoWidth_) / static_cast<float>(logoHeight_) : 1.0f,
              settings.placement, settings.opacity);
  // w: the logo's height in texels, so that brandLogoLod picks the level whose
  // texels match the pixels of the box it is drawn in.
  glUniform4f(locations_.logoPos, settings.offsetX, settings.offsetY, settings.size,
              static_cast<float>(logoHeight_));
}

void BrandBinding::Unbind() const {
  for (GLint unit : {kTextUnit, kLogoUnit}) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  glActiveTexture(GL_TEXTURE0);
}

void BrandBinding::Release() {
  textTexture_.Reset();
  logoTexture_.Reset();
  textCurrent_ = logoCurrent_ = false;
  logoWidth_ = logoHeight_ = 0;
  resolvedFor_ = 0;
}

// The atlas texture is made once at its fixed size; a new text only refills it.
void BrandBinding::UpdateText(const BrandSettings& settings) {
  if (textCurrent_ && settings.textRevision == textRevision_) return;
  if (!textTexture_.Name()) {
    textTexture_.Create();
    glBindTexture(GL_TEXTURE_2D, textTexture_.Name());
    SetSampling(GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasWidth, kAtlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  }
  LayOutText(settings.text, atlas_);
  glBindTexture(GL_TEXTURE_2D, textTexture_.Name());
  ffglex::UsePlainPixelStore();
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kAtlasWidth, kAtlasHeight, GL_RED, GL_UNSIGNED_BYTE, atlas_.coverage.data());
  textCurrent_ = true;
  textRevision_ = settings.textRevision;
}

// A logo's size varies, so a new file gets a new texture; a file that gives no
// logo leaves none and says why once.
void BrandBinding::UpdateLogo(const BrandSettings& settings) {
  if (logoCurrent_ && settings.logoRevision == logoRevision_) return;
  logoCurrent_ = true;
  logoRevision_ = settings.logoRevision;
  logoTexture_.Reset();
  logoWidth_ = logoHeight_ = 0;
  if (settings.logoPath.empty()) return;
  std::string why;
  const std::optional<LogoPicture> logo = LoadLogo(settings.logoPath, why);
  if (!logo) {
    ffglex::Log("Vob Title Card: no logo from \"" + settings.logoPath + "\": " + why);
    return;
  }
  logoTexture_.Create();
  glBindTexture(GL_TEXTURE_2D, logoTexture_.Name());
  SetSampling(GL_LINEAR_MIPMAP_LINEAR);
  ffglex::UsePlainPixelStore();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, logo->width, logo->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, logo->rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  logoWidth_ = logo->width;
  logoHeight_ = logo->height;
}

void BrandBinding::Resolve(GLuint program) {
  locations_.text = glGetUniformLocation(program, "brandTex");
  locations_.logo = glGetUniformLocation(program, "brandLogo");
  locations_.rows = glGetUniformLocation(program, "brandRow");
  locations_.lines = glGetUniformLocation(program, "brandLines");
  locations_.logoInfo = glGetUniformLocation(program, "brandLogoInfo");
  locations_.logoPos = glGetUniformLocation(program, "brandLogoPos");
  resolvedFor_ = program;
}

}  // namespace title_card
