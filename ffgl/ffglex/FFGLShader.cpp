/*
 * Takes a shared program through two stages: Start obtains it and Finish accepts it once linked.
 * Between them shared_ is set but program_ is still 0, so IsReady is false and the setters by name
 * do nothing.
 */
#include "ffgl/ffglex/FFGLShader.h"

namespace ffglex {

bool FFGLShader::Compile(const std::string& vertexSource, const std::string& fragmentSource) {
  return Start(vertexSource, fragmentSource) && Finish();
}

bool FFGLShader::Start(const std::string& vertexSource, const std::string& fragmentSource) {
  // The same texts keep the program, its finished state and its sampler ties.
  if (shared_ && shared_->vertexText == vertexSource && shared_->fragmentText == fragmentSource) return true;
  FreeGLResources();
  shared_ = AcquireProgram(vertexSource, fragmentSource);
  return shared_ != nullptr;
}

bool FFGLShader::Finish() {
  if (!shared_) return false;
  // A failed link gives up the hold on the program, so Started is false again and a later Start
  // acquires afresh.
  if (!JudgeLink(*shared_)) {
    FreeGLResources();
    return false;
  }
  program_ = shared_->program;
  return true;
}

void FFGLShader::FreeGLResources() {
  ReleaseProgram(shared_);
  program_ = 0;
  samplerUnits_ = 0;
}

GLint FFGLShader::UniformLocation(const char* name) const {
  return program_ ? glGetUniformLocation(program_, name) : -1;
}

void FFGLShader::SetSamplerUnit(const char* name, int unit) const {
  if (GLint at = UniformLocation(name); at >= 0) {
    // Addresses the program by name, so it need not be in use; the Set functions below write to
    // whichever program is in use, so call Use first.
    glProgramUniform1i(program_, at, unit);
    // Units 0 and 2 give 1 | 4 = 5. A sampler the program does not use leaves no bit.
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
