#include "BrandBinding.h"

#include "ffgl/ffglex/FFGLLog.h"
#include "ffgl/ffglex/ScopedHostState.h"
#include "platform/Platform.h"

namespace title_card {
namespace {

void SetSampling(GLenum minFilter) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

bool Switch(const char* name) {
  const auto value = platform::GetEnv(name);
  return value && !value->empty() && *value != "0";
}

}  // namespace

BrandBinding::BrandBinding() : waitForLoad_(Switch("FX_BRAND_WAIT_FOR_LOAD")) {}

void BrandBinding::Bind(GLuint program, const BrandSettings& settings) {
  if (program != resolvedFor_) Resolve(program);
  Ask(settings);
  glActiveTexture(GL_TEXTURE0 + kTextUnit);
  if (askedText_.awaited) TakeText();
  glBindTexture(GL_TEXTURE_2D, textTexture_.Name());
  glActiveTexture(GL_TEXTURE0 + kLogoUnit);
  if (askedLogo_.awaited) TakeLogo();
  glBindTexture(GL_TEXTURE_2D, logoTexture_.Name());

  // The program is shared by every instance of the effect: all of it is set each draw.
  glUniform1i(locations_.text, kTextUnit);
  glUniform1i(locations_.logo, kLogoUnit);
  glUniform4fv(locations_.rows, kMaxLines, atlas_->rows[0].data());
  glUniform1i(locations_.lines, atlas_->lines);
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
  worker_.Stop();
  askedText_ = askedLogo_ = {};
  atlas_ = std::make_unique<TextAtlas>();
  textTexture_.Reset();
  logoTexture_.Reset();
  logoWidth_ = logoHeight_ = 0;
  resolvedFor_ = 0;
}

void BrandBinding::StopWorker() {
  worker_.StopAndWait();
  for (Asked* asked : {&askedText_, &askedLogo_})
    if (asked->awaited) *asked = {};
}

void BrandBinding::Ask(const BrandSettings& settings) {
  bool asked = false;
  if (askedText_.Changed(settings.text)) {
    worker_.LayOut(settings.text);
    askedText_.Remember(settings.text);
    asked = true;
  }
  if (askedLogo_.Changed(settings.logoPath)) {
    worker_.Load(settings.logoPath);
    askedLogo_.Remember(settings.logoPath);
    asked = true;
  }
  if (asked && waitForLoad_) worker_.WaitUntilDone();
}

// The atlas texture is made once at its fixed size; a new layout only refills it.
void BrandBinding::TakeText() {
  const std::optional<std::uint64_t> revision = worker_.TakeLayout(atlas_);
  if (!revision) return;
  // A layout of an older text may come first: it shows until the newer one is taken.
  askedText_.awaited = *revision != askedText_.revision;
  if (!textTexture_.Name()) {
    textTexture_.Create();
    glBindTexture(GL_TEXTURE_2D, textTexture_.Name());
    SetSampling(GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasWidth, kAtlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  }
  glBindTexture(GL_TEXTURE_2D, textTexture_.Name());
  ffglex::UsePlainPixelStore();
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kAtlasWidth, kAtlasHeight, GL_RED, GL_UNSIGNED_BYTE, atlas_->coverage.data());
}

// A logo's size varies, so a new file gets a new texture; a file that gives no
// logo leaves none and says why once. A logo of a file no longer asked for is
// dropped unseen.
void BrandBinding::TakeLogo() {
  std::optional<LogoLoad> load = worker_.TakeLogo();
  if (!load || load->path->revision != askedLogo_.revision) return;
  askedLogo_.awaited = false;
  logoTexture_.Reset();
  logoWidth_ = logoHeight_ = 0;
  if (!load->picture) {
    if (!load->why.empty()) ffglex::Log("Vob Title Card: no logo from \"" + load->path->text + "\": " + load->why);
    return;
  }
  const LogoPicture& logo = *load->picture;
  logoTexture_.Create();
  glBindTexture(GL_TEXTURE_2D, logoTexture_.Name());
  SetSampling(GL_LINEAR_MIPMAP_LINEAR);
  ffglex::UsePlainPixelStore();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, logo.width, logo.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, logo.rgba.get());
  glGenerateMipmap(GL_TEXTURE_2D);
  logoWidth_ = logo.width;
  logoHeight_ = logo.height;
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
