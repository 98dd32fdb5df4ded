#include "ffgl/ffglex/SharedPrograms.h"

#include <algorithm>
#include <atomic>
#include <list>
#include <mutex>

#include "ffgl/ffglex/FFGLLog.h"
#include "ffgl/ffglex/GlNames.h"
#include "ffgl/ffglex/SourceMarkers.h"

namespace ffglex {
namespace {

struct ProgramList {
  std::mutex mutex;
  std::list<SharedProgram> programs;  // a list: users hold pointers into it
};

// Made as the library loads, before any instance: it is still here when an
// unload destroys the instances a host never released.
ProgramList programList;

ProgramList& Programs() { return programList; }

std::atomic<int> linksLeft{-1};
std::atomic<bool> linksHeld{false};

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
  if (GlNamesDeletable()) {
    if (p.vertex) glDeleteShader(p.vertex);
    if (p.fragment) glDeleteShader(p.fragment);
  }
  p.vertex = p.fragment = 0;
}

// Starts the compile and link of a program that is in no list yet.
bool StartProgram(SharedProgram& p) {
  p.program = glCreateProgram();
  if (!p.program) return false;
  p.vertex = StartStage(GL_VERTEX_SHADER, p.vertexText);
  p.fragment = StartStage(GL_FRAGMENT_SHADER, p.fragmentText);
  if (p.vertex) glAttachShader(p.program, p.vertex);
  if (p.fragment) glAttachShader(p.program, p.fragment);
  glLinkProgram(p.program);  // a missing stage fails the link, judged later
  return true;
}

}  // namespace

SharedProgram* AcquireProgram(const std::string& vertexText, const std::string& fragmentText) {
  const ContextId context = KnownCurrentContext();
  ProgramList& list = Programs();
  if (context != kUnnamedContext) {
    const std::lock_guard<std::mutex> lock(list.mutex);
    auto found = std::find_if(list.programs.begin(), list.programs.end(), [&](const SharedProgram& p) {
      return p.context == context && p.fragmentText == fragmentText && p.vertexText == vertexText;
    });
    if (found != list.programs.end()) {
      ++found->users;
      return &*found;
    }
  }
  // Compiled outside the lock; no other thread can be in this context meanwhile,
  // so nobody else can add the same program.
  std::list<SharedProgram> made(1);
  SharedProgram& p = made.front();
  p.context = context;
  p.vertexText = vertexText;
  p.fragmentText = fragmentText;
  p.users = 1;
  if (!StartProgram(p)) return nullptr;
  const std::lock_guard<std::mutex> lock(list.mutex);
  list.programs.splice(list.programs.end(), made);
  return &p;  // splicing keeps the element where it is
}

void ReleaseProgram(SharedProgram*& program) {
  if (!program) return;
  ProgramList& list = Programs();
  std::list<SharedProgram> gone;
  {
    const std::lock_guard<std::mutex> lock(list.mutex);
    if (--program->users == 0) {
      const auto at = std::find_if(list.programs.begin(), list.programs.end(),
                                   [program](const SharedProgram& p) { return &p == program; });
      gone.splice(gone.end(), list.programs, at);
    }
  }
  for (SharedProgram& p : gone) {
    DeleteStages(p);
    if (GlNamesDeletable()) glDeleteProgram(p.program);
  }
  program = nullptr;
}

bool ParallelCompileAvailable() { return GLEW_KHR_parallel_shader_compile || GLEW_ARB_parallel_shader_compile; }

bool LinkFinished(const SharedProgram& program) {
  if (program.state != SharedProgram::State::Linking) return true;
  if (linksHeld) return false;
  if (!ParallelCompileAvailable()) return true;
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

void HoldLinksUnfinished(bool hold) { linksHeld = hold; }

}  // namespace ffglex
