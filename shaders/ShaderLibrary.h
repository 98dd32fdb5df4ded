#pragma once
// The framework's GLSL texts: the common library every effect pass is built
// on, the safe-math wrapper set and the three pass wrappers. Each begins with
// a line break, so no piece runs into the last line of the one before it.

#include <string>

namespace fx::shaders {

// Shared uniforms and accessors, spaces, hashes, noise, input and mask access,
// the 3D looks, colour and physics functions, hudOver and the brand kit.
const std::string& CommonLibrary();
const char* SafeMath();
const char* MainWrapper();
const char* PreWrapper();
const char* StateWrapper();

}  // namespace fx::shaders
