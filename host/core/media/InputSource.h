#pragma once
// Where a command's input pictures come from: one PNG for every frame, or the
// synthetic clip ("synthetic" or "synthetic-opaque").

#include <optional>
#include <string>

#include "host/core/media/Image.h"
#include "host/core/base/Options.h"

namespace fxhost {

class InputSource {
 public:
  // Reads the PNG now, so a bad path fails before the plug-in is loaded.
  explicit InputSource(const std::string& input);

  // The PNG's own size, when the input is a file.
  std::optional<Size> FixedSize() const;
  // The picture for frame `index`; `size` matters for the synthetic clip only.
  Image Frame(int index, Size size) const;

 private:
  bool synthetic_, opaque_;
  Image still_;
};

}  // namespace fxhost
