#include "ffgl/ffglqs/ParamText.h"

#include <utility>

namespace ffglqs {
namespace {

bool Continues(char byte) { return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u; }

// How many bytes the UTF-8 sequence that `lead` starts has; 0 when `lead` starts none.
std::size_t SequenceLength(char lead) {
  const auto byte = static_cast<unsigned char>(lead);
  if (byte < 0x80u) return 1;
  if ((byte & 0xE0u) == 0xC0u) return 2;
  if ((byte & 0xF0u) == 0xE0u) return 3;
  if ((byte & 0xF8u) == 0xF0u) return 4;
  return 0;
}

// `length` bytes of text less a UTF-8 sequence they end inside. Decided from
// those bytes alone: the host's buffer may end right after them. What is not
// UTF-8 at all is kept as it is.
std::size_t WithoutCutSequence(const char* text, std::size_t length) {
  std::size_t lead = length;
  while (lead > 0 && length - lead < 4 && Continues(text[lead - 1])) --lead;
  if (lead == 0) return length;
  --lead;
  const std::size_t expected = SequenceLength(text[lead]);
  return expected > length - lead ? lead : length;
}

// The first kMaxBytes of `text` at most, never ending inside a UTF-8 sequence.
std::string CopyCapped(const char* text) {
  std::size_t length = 0;
  while (length < ParamText::kMaxBytes && text[length] != '\0') ++length;
  if (length == ParamText::kMaxBytes) length = WithoutCutSequence(text, length);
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
