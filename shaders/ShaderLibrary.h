#pragma once
// The framework's GLSL texts: the common library every effect pass is built
// on, the safe-math wrapper set and the three pass wrappers. Each begins with
// a line break, so no piece runs into the last line of the one before it.

#include <span>

namespace fx::shaders {

// One file of the framework as it is joined into an assembled pass.
struct ShaderFile {
  int sourceNumber;  // its number in line markers: fixed per file, 2 and up
  const char* name;  // its path in the framework's tree, for compile messages
  const char* text;
};

// Shared uniforms and accessors, spaces, hashes, noise, input and mask access,
// the 3D looks, colour and physics functions, hudOver and the brand kit, in the
// order they are joined: each name is defined before its first use.
std::span<const ShaderFile> CommonLibrary();
const ShaderFile& SafeMath();
const ShaderFile& MainWrapper();
const ShaderFile& PreWrapper();
const ShaderFile& StateWrapper();

}  // namespace fx::shaders
