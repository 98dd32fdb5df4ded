#pragma once
// The size of a render target or of a group of them; 0 x 0 marks a group that is
// not valid.

namespace fx {

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

}  // namespace fx
