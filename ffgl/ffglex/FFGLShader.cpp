#include "ffgl/ffglex/FFGLShader.h"

#include <vector>

#include "ffgl/ffglex/FFGLLog.h"

namespace ffglex {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  if (length <= 1) return {};
  std::vector<char> text(static_cast<std::size_t>(length));
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return std::string(text.data());
}

GLuint CompileStage(GLenum stage, const std::string& source) {
  GLuint shader = glCreateShader(stage);
  if (!shader) return 0;
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    Log(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
        " shader compile failed:\n" + InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

bool FFGLShader::Compile(const std::string& vertexSource, const std::string& fragmentSource) {
  FreeGLResources();
  GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexSource);
  if (!vertex) return false;
  GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource);
  if (!fragment) {
    glDeleteShader(vertex);
    return false;
  }
  GLuint program = glCreateProgram();
  if (program) {
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDetachShader(program, vertex);
    glDetachShader(program, fragment);
  }
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  if (!program) return false;

  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) {
    Log("program link failed:\n" + InfoLog(program, true));
    glDeleteProgram(program);
    return false;
  }
  program_ = program;
  return true;
}

void FFGLShader::FreeGLResources() {
  if (program_) glDeleteProgram(program_);
  program_ = 0;
  samplerUnits_ = 0;
}

GLint FFGLShader::UniformLocation(const char* name) const {
  return program_ ? glGetUniformLocation(program_, name) : -1;
}

void FFGLShader::SetSamplerUnit(const char* name, int unit) const {
  if (GLint at = UniformLocation(name); at >= 0) {
    glProgramUniform1i(program_, at, unit);
    samplerUnits_ |= 1u << unit;
  }
}

void FFGLShader::Set(const char* name, int value) const {
  if (GLint at = UniformLocation(name); at >= 0) glUniform1i(at, value);
}
void FFGLShader::Set(const char* name, float value) const {
  if (GLint at = UniformLocation(name); at >= 0) glUniform1f(at, value);
}
void FFGLShader::Set(const char* name, float x, float y) const {
  if (GLint at = UniformLocation(name); at >= 0) glUniform2f(at, x, y);
}
void FFGLShader::Set(const char* name, float x, float y, float z, float w) const {
  if (GLint at = UniformLocation(name); at >= 0) glUniform4f(at, x, y, z, w);
}

}  // namespace ffglex
