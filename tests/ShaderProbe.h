#pragma once
// Runs GLSL against the common library on the real driver: the probe code
// defines `vec4 probe(vec2 uv)`, which is assembled like an effect (no
// framework post steps), drawn into a float target and read back.

#include <string>
#include <utility>
#include <vector>

#include "host/core/gl/InputTexture.h"

namespace fxtest {

struct ProbeTexture {
  const char* sampler;
  int unit;
  const fxhost::InputTexture* texture;
};

struct ProbeSetup {
  float width = 4, height = 2;  // the `resolution` uniform
  // The parameter uniforms the library reads.
  float scope = 0, maskSource = 0, lumaKey = 0.12f, inertia = 1;
  std::vector<ProbeTexture> textures;
  std::vector<std::pair<const char*, int>> ints;
  std::vector<std::pair<const char*, std::vector<float>>> floats;  // float, vec2 or vec4
};

// The fragment text exactly as compiled: SDK header, parameter uniforms, assembly.
std::string ComposeProbeShader(const std::string& code);

// RGBA floats of a width x height target, rows bottom-up.
std::vector<float> RunProbe(const std::string& code, int width, int height, const ProbeSetup& setup);

}  // namespace fxtest
