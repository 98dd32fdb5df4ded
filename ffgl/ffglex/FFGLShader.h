#pragma once
// A linked vertex + fragment program, with uniform setters by name. A setter
// whose uniform the program does not declare does nothing. The program itself is
// shared with every other user of the same texts in the same GL context (see
// SharedPrograms.h); uniform values set on it are the program's, so a user sets
// the values it needs before each draw. GL objects live only while a context is
// current, so the owner frees them in its GL release; the destructor makes no GL
// call.

#include <GL/glew.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ffgl/ffglex/SharedPrograms.h"

namespace ffglex {

class FFGLShader {
 public:
  FFGLShader() = default;
  FFGLShader(const FFGLShader&) = delete;
  FFGLShader& operator=(const FFGLShader&) = delete;

  // Compile errors and link errors go to the log; on failure nothing is left.
  // The same as Start then Finish.
  bool Compile(const std::string& vertexSource, const std::string& fragmentSource);
  // Starts compiling and linking (or joins the program already made from these
  // texts in this context) without waiting for any result; nothing when this
  // object already holds them.
  bool Start(const std::string& vertexSource, const std::string& fragmentSource);
  // True when Finish would not wait for the driver.
  bool LinkFinished() const { return shared_ && ffglex::LinkFinished(*shared_); }
  // Waits for the link when needed; on failure nothing is left.
  bool Finish();
  void FreeGLResources();

  bool Started() const { return shared_ != nullptr; }
  bool IsReady() const { return program_ != 0; }
  GLuint GetGLID() const { return program_; }
  void Use() const { glUseProgram(program_); }

  // The location of a uniform, -1 when the program does not use it. This asks
  // the driver: resolve locations once after Compile, not in every frame.
  GLint UniformLocation(const char* name) const;
  // Several at once, in the order of `names`.
  template <std::size_t N>
  std::array<GLint, N> UniformLocations(const std::array<const char*, N>& names) const {
    std::array<GLint, N> locations{};
    for (std::size_t i = 0; i < N; ++i) locations[i] = UniformLocation(names[i]);
    return locations;
  }
  // Ties a sampler to a texture unit for good (set-up, after Compile); the
  // passes then only bind textures to their units.
  void SetSamplerUnit(const char* name, int unit) const;
  // One bit per texture unit a sampler of this program was tied to.
  unsigned SamplerUnits() const { return samplerUnits_; }
  // The bit patterns of the parameter values the program last received, from
  // whichever user sent them; empty until a user sizes it.
  std::vector<std::uint32_t>& SentValues() const { return shared_->sentValues; }
  // Setters by location for the program in use; -1 does nothing.
  static void Set(GLint location, int value) { glUniform1i(location, value); }
  static void Set(GLint location, float value) { glUniform1f(location, value); }
  static void Set(GLint location, float x, float y) { glUniform2f(location, x, y); }
  static void Set(GLint location, float x, float y, float z, float w) { glUniform4f(location, x, y, z, w); }

  // Setters by name, for set-up and tests: each asks the driver for the location.
  void Set(const char* name, int value) const;
  void Set(const char* name, float value) const;
  void Set(const char* name, float x, float y) const;
  void Set(const char* name, float x, float y, float z, float w) const;

 private:
  SharedProgram* shared_ = nullptr;
  GLuint program_ = 0;  // once linked
  // Mirrors the ties made by SetSamplerUnit, which is const like the other
  // uniform setters.
  mutable unsigned samplerUnits_ = 0;
};

}  // namespace ffglex
