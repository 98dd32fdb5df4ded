#include "shaders/ShaderLibrary.h"

namespace fx::shaders {
namespace text {
extern const char library_core[];
extern const char studio3d_volume[];
extern const char library_colour[];
extern const char studio3d_make3d[];
extern const char library_hud[];
extern const char brand[];
extern const char safe_math[];
extern const char main_wrapper[];
extern const char pre_wrapper[];
extern const char state_wrapper[];
}  // namespace text

const std::string& CommonLibrary() {
  // Each name is defined before its first use, hence this order.
  static const std::string library = std::string(text::library_core) + text::studio3d_volume +
                                     text::library_colour + text::studio3d_make3d +
                                     text::library_hud + text::brand;
  return library;
}

const char* SafeMath() { return text::safe_math; }
const char* MainWrapper() { return text::main_wrapper; }
const char* PreWrapper() { return text::pre_wrapper; }
const char* StateWrapper() { return text::state_wrapper; }

}  // namespace fx::shaders
