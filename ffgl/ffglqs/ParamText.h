#pragma once
// A text or file parameter: the host sends a char pointer, the parameter keeps
// its own copy. A file parameter's text is a path; the host offers the files
// whose names end in one of its extensions. Neither reaches shaders.
//
// Hosts set parameters from their UI thread while the render thread draws, so a
// value is never changed once made: a set makes a new one and swaps it in under a
// lock held for the swap only, and a reader keeps the value it took for as long
// as it needs it.

#include <cstdint>
#include <mutex>
#include <vector>

#include "ffgl/ffglqs/Param.h"

namespace ffglqs {

class ParamText : public Param {
 public:
  // Longer texts are cut here, at a character boundary: a host's buffer without
  // a terminator cannot make the plug-in read on for ever.
  static constexpr std::size_t kMaxBytes = 65536;

  // One value: the text and the count of changes that made it, so a user can tell
  // cheaply that the text changed.
  struct Value {
    std::string text;
    std::uint64_t revision = 0;
  };

  static std::shared_ptr<ParamText> CreateText(std::string name, std::string defaultText);
  static std::shared_ptr<ParamText> CreateFile(std::string name, std::vector<std::string> extensions);

  void SetValue(float) override {}  // texts never arrive as numbers
  std::string DisplayText() const override { return Get()->text; }

  // Copies `text`; nullptr is refused (false) and the text stays. The copy is made
  // before the lock is taken.
  bool SetText(const char* text);
  // The current value, shared: taking it allocates nothing and waits only for
  // another thread's swap.
  std::shared_ptr<const Value> Get() const;
  // The current text's characters, valid until the parameter is set again (what
  // GET_PARAMETER hands the host).
  const char* Chars() const { return Get()->text.c_str(); }

 private:
  explicit ParamText(ParamInfo info, std::string text);

  mutable std::mutex mutex_;
  std::shared_ptr<const Value> value_;
};

}  // namespace ffglqs
