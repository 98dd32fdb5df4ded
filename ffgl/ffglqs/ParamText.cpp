#include "ffgl/ffglqs/ParamText.h"

namespace ffglqs {
namespace {

// The first kMaxBytes of `text`, never ending inside a UTF-8 sequence (bytes
// 10xxxxxx continue one); what is not UTF-8 at all is kept as it is.
std::string CopyCapped(const char* text) {
  std::size_t length = 0;
  while (length < ParamText::kMaxBytes && text[length] != '\0') ++length;
  if (length == ParamText::kMaxBytes && text[length] != '\0') {
    std::size_t cut = length;
    while (cut > 0 && length - cut < 4 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) --cut;
    if ((static_cast<unsigned char>(text[cut]) & 0xC0u) != 0x80u) length = cut;
  }
  return std::string(text, length);
}

}  // namespace

std::shared_ptr<ParamText> ParamText::CreateText(std::string name, std::string defaultText) {
  ParamInfo info;
  info.name = std::move(name);
  info.type = FF_TYPE_TEXT;
  info.defaultText = std::move(defaultText);
  auto param = std::shared_ptr<ParamText>(new ParamText(std::move(info)));
  param->text_ = param->GetInfo().defaultText;
  return param;
}

std::shared_ptr<ParamText> ParamText::CreateFile(std::string name, std::vector<std::string> extensions) {
  ParamInfo info;
  info.name = std::move(name);
  info.type = FF_TYPE_FILE;
  info.fileExtensions = std::move(extensions);
  return std::shared_ptr<ParamText>(new ParamText(std::move(info)));
}

bool ParamText::SetText(const char* text) {
  if (!text) return false;
  std::string copy = CopyCapped(text);
  if (copy != text_) {
    text_ = std::move(copy);
    ++revision_;
  }
  return true;
}

}  // namespace ffglqs
