#pragma once
// A text or file parameter: the host sends a char pointer, the parameter keeps
// its own copy. A file parameter's text is a path; the host offers the files
// whose names end in one of its extensions. Neither reaches shaders.

#include <cstdint>
#include <vector>

#include "ffgl/ffglqs/Param.h"

namespace ffglqs {

class ParamText : public Param {
 public:
  // Longer texts are cut here, at a character boundary: a host's buffer without
  // a terminator cannot make the plug-in read on for ever.
  static constexpr std::size_t kMaxBytes = 65536;

  static std::shared_ptr<ParamText> CreateText(std::string name, std::string defaultText);
  static std::shared_ptr<ParamText> CreateFile(std::string name, std::vector<std::string> extensions);

  void SetValue(float) override {}  // texts never arrive as numbers
  std::string DisplayText() const override { return text_; }

  // Copies `text`; nullptr is refused (false) and the text stays.
  bool SetText(const char* text);
  const std::string& GetText() const { return text_; }
  // Counts the changes of the text, so a user can tell cheaply that it changed.
  std::uint64_t Revision() const { return revision_; }

 private:
  using Param::Param;

  std::string text_;
  std::uint64_t revision_ = 0;
};

}  // namespace ffglqs
