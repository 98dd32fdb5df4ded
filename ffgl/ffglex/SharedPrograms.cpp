#include "ffgl/ffglex/SharedPrograms.h"

#include <algorithm>
#include <list>

#include "ffgl/ffglex/FFGLLog.h"
#include "ffgl/ffglex/SourceMarkers.h"
#include "platform/Platform.h"

namespace ffglex {
namespace {

// The host calls us on its render thread only.
std::list<SharedProgram>& Programs() {
  static std::list<SharedProgram> programs;
  return programs;
}

int linksLeft = -1;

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

GLuint StartStage(GLenum stage, const std::string& text) {
  const GLuint shader = glCreateShader(stage);
  if (!shader) return 0;
  const char* source = text.c_str();
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

// A failure's messages name the files the text was joined from (SourceMarkers.h).
bool Compiled(GLuint shader, const char* stage, const std::string& text) {
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) Log(std::string(stage) + " shader compile failed:\n" + NameSources(text, InfoLog(shader, false)));
  return ok == GL_TRUE;
}

void DeleteStages(SharedProgram& p) {
  if (p.vertex) glDeleteShader(p.vertex);
  if (p.fragment) glDeleteShader(p.fragment);
  p.vertex = p.fragment = 0;
}

}  // namespace

SharedProgram* AcquireProgram(const std::string& vertexText, const std::string& fragmentText) {
  const void* context = platform::CurrentGlContext();
  std::list<SharedProgram>& programs = Programs();
  // A context the window system does not tell us about is shared with nothing.
  auto found = std::find_if(programs.begin(), programs.end(), [&](const SharedProgram& p) {
    return context && p.context == context && p.fragmentText == fragmentText && p.vertexText == vertexText;
  });
  if (found == programs.end()) {
    const GLuint program = glCreateProgram();
    if (!program) return nullptr;
    SharedProgram& p = programs.emplace_back();
    p.context = context;
    p.vertexText = vertexText;
    p.fragmentText = fragmentText;
    p.program = program;
    p.vertex = StartStage(GL_VERTEX_SHADER, vertexText);
    p.fragment = StartStage(GL_FRAGMENT_SHADER, fragmentText);
    if (p.vertex) glAttachShader(program, p.vertex);
    if (p.fragment) glAttachShader(program, p.fragment);
    glLinkProgram(program);  // a missing stage fails the link, judged later
    found = std::prev(programs.end());
  }
  ++found->users;
  return &*found;
}

void ReleaseProgram(SharedProgram*& program) {
  if (!program) return;
  if (--program->users == 0) {
    DeleteStages(*program);
    glDeleteProgram(program->program);
    const SharedProgram* gone = program;
    Programs().remove_if([gone](const SharedProgram& p) { return &p == gone; });
  }
  program = nullptr;
}

bool ParallelCompileAvailable() { return GLEW_KHR_parallel_shader_compile || GLEW_ARB_parallel_shader_compile; }

bool LinkFinished(const SharedProgram& program) {
  if (program.state != SharedProgram::State::Linking || !ParallelCompileAvailable()) return true;
  GLint finished = GL_TRUE;
  glGetProgramiv(program.program, GL_COMPLETION_STATUS_KHR, &finished);  // the ARB name has the same value
  return finished == GL_TRUE;
}

bool JudgeLink(SharedProgram& p) {
  if (p.state == SharedProgram::State::Linking) {
    const bool stages = p.vertex && p.fragment && Compiled(p.vertex, "vertex", p.vertexText) &&
                        Compiled(p.fragment, "fragment", p.fragmentText);
    GLint linked = GL_FALSE;
    if (stages) glGetProgramiv(p.program, GL_LINK_STATUS, &linked);
    if (stages && !linked) Log("program link failed:\n" + NameSources(p.fragmentText, InfoLog(p.program, true)));
    if (linked && linksLeft == 0) linked = GL_FALSE;
    if (linked && linksLeft > 0) --linksLeft;
    if (p.vertex) glDetachShader(p.program, p.vertex);
    if (p.fragment) glDetachShader(p.program, p.fragment);
    DeleteStages(p);
    p.state = linked ? SharedProgram::State::Linked : SharedProgram::State::Failed;
  }
  return p.state == SharedProgram::State::Linked;
}

void FailLinksAfter(int count) { linksLeft = count; }

}  // namespace ffglex
