/*
 * Compiles the two stages, links them and returns the program as an owning handle. Shaders and
 * program are held by handles throughout, so a throw at any stage deletes what was made before it.
 */
#include "host/core/gl/ProgramBuild.h"

#include "host/core/base/HostError.h"

namespace fxhost {
namespace {

// Cuts the driver's log at 2047 characters; the zeroed array gives an empty string if nothing is
// written.
template <class Read>
std::string InfoLog(GLuint name, Read read) {
  char log[2048] = {};
  read(name, sizeof log, nullptr, log);
  return log;
}

template <GLenum Stage>
GlShader<Stage> Compile(const char* source, const std::string& what) {
  GlShader<Stage> shader;
  glShaderSource(shader.Name(), 1, &source, nullptr);
  glCompileShader(shader.Name());
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader.Name(), GL_COMPILE_STATUS, &compiled);
  if (!compiled) throw HostError(what + " shader does not compile: " + InfoLog(shader.Name(), glGetShaderInfoLog));
  return shader;
}

}  // namespace

// Vertex 1 gives corner (2,0) and position (3,-1), vertex 2 gives (0,2) and (-1,3).
const char* const kFullScreenVertexSource = R"(#version 410 core
out vec2 uv;
void main() {
  vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  uv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

GlProgram BuildProgram(const char* vertexSource, const char* fragmentSource, const std::string& what) {
  // The shaders go at the end of this function; GL keeps them while they are attached to the
  // program.
  const auto vertex = Compile<GL_VERTEX_SHADER>(vertexSource, what);
  const auto fragment = Compile<GL_FRAGMENT_SHADER>(fragmentSource, what);
  GlProgram program;
  glAttachShader(program.Name(), vertex.Name());
  glAttachShader(program.Name(), fragment.Name());
  glLinkProgram(program.Name());
  GLint linked = GL_FALSE;
  glGetProgramiv(program.Name(), GL_LINK_STATUS, &linked);
  if (!linked) throw HostError(what + " program does not link: " + InfoLog(program.Name(), glGetProgramInfoLog));
  return program;
}

}  // namespace fxhost
