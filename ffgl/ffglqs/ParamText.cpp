#include "ffgl/ffglqs/ParamText.h"

#include <utility>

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

ParamText::ParamText(ParamInfo info, std::string text)
    : Param(std::move(info)), value_(std::make_shared<const Value>(Value{std::move(text), 0})) {}

std::shared_ptr<ParamText> ParamText::CreateText(std::string name, std::string defaultText) {
  ParamInfo info;
  info.name = std::move(name);
  info.type = FF_TYPE_TEXT;
  info.defaultText = defaultText;
  return std::shared_ptr<ParamText>(new ParamText(std::move(info), std::move(defaultText)));
}

std::shared_ptr<ParamText> ParamText::CreateFile(std::string name, std::vector<std::string> extensions) {
  ParamInfo info;
  info.name = std::move(name);
  info.type = FF_TYPE_FILE;
  info.fileExtensions = std::move(extensions);
  return std::shared_ptr<ParamText>(new ParamText(std::move(info), std::string()));
}

bool ParamText::SetText(const char* text) {
  if (!text) return false;
  auto next = std::make_shared<Value>(Value{CopyCapped(text), 0});
  std::shared_ptr<const Value> previous;  // freed after the lock is let go
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (next->text == value_->text) return true;
    next->revision = value_->revision + 1;
    previous = std::exchange(value_, std::move(next));
  }
  return true;
}

std::shared_ptr<const ParamText::Value> ParamText::Get() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return value_;
}

}  // namespace ffglqs
