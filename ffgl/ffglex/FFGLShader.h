#pragma once
// A linked vertex + fragment program, with uniform setters by name. A setter
// whose uniform the program does not declare does nothing. GL objects live
// only while a context is current, so the owner frees them in its GL release;
// the destructor makes no GL call.

#include <GL/glew.h>

#include <string>

namespace ffglex {

class FFGLShader {
 public:
  FFGLShader() = default;
  FFGLShader(const FFGLShader&) = delete;
  FFGLShader& operator=(const FFGLShader&) = delete;

  // Compile errors and link errors go to the log; on failure nothing is left.
  bool Compile(const std::string& vertexSource, const std::string& fragmentSource);
  void FreeGLResources();

  bool IsReady() const { return program_ != 0; }
  GLuint GetGLID() const { return program_; }
  void Use() const { glUseProgram(program_); }

  void Set(const char* name, int value) const;
  void Set(const char* name, float value) const;
  void Set(const char* name, float x, float y) const;
  void Set(const char* name, float x, float y, float z, float w) const;

 private:
  GLint Location(const char* name) const;

  GLuint program_ = 0;
};

}  // namespace ffglex
