#pragma once
// Linked programs shared by everything that lives in one GL context. A host may
// run many instances of an effect in one context; each would otherwise compile
// the same texts again on the host's render thread. A program is found by the
// context current when it is asked for and its full vertex and fragment texts,
// counted by its users, and deleted with the last of them (in its context).
// Instances in different contexts never share: a program name means nothing in
// another context. When the window system cannot name the current context, a
// program is shared with nothing.
//
// Compiling has two halves so that many compiles can run at once where the
// driver offers parallel compiling (GL_KHR_parallel_shader_compile or the ARB
// extension): Acquire starts the compile and link without asking for any result,
// Judge waits for the link (when still running) and reads its status.

#include <GL/glew.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ffgl/ffglex/GlContexts.h"

namespace ffglex {

struct SharedProgram {
  enum class State { Linking, Linked, Failed };

  ContextId context = kUnnamedContext;
  std::string vertexText, fragmentText;
  GLuint program = 0;
  GLuint vertex = 0, fragment = 0;  // kept until the link is judged, for their logs
  State state = State::Linking;
  int users = 0;  // changed under the list's lock
  // The bit patterns of the parameter values this program last received: they
  // belong to the program, not to the instance that sent them.
  std::vector<std::uint32_t> sentValues;
};

// The program with these texts in the current context, started now when there
// is none; one more user either way. nullptr when GL made no program object.
SharedProgram* AcquireProgram(const std::string& vertexText, const std::string& fragmentText);
// One user fewer; the last deletes the program. Sets `program` to nullptr.
void ReleaseProgram(SharedProgram*& program);

// True when the driver says the link has finished (not whether it succeeded),
// or when it cannot say: then JudgeLink waits.
bool LinkFinished(const SharedProgram& program);
// Waits for the link when needed and reads its status once per program; a
// failure goes to the log with the compile logs. True when linked.
bool JudgeLink(SharedProgram& program);

// True when the driver compiles and links in the background.
bool ParallelCompileAvailable();

// Test hook: after `count` more links are judged every later one fails, as a
// driver that rejects a program would; a negative count lets all succeed again.
void FailLinksAfter(int count);
// Test hook: while held, the driver's completion status reads "not finished" for
// every program still linking, as a driver that links in the background would
// answer before it is done.
void HoldLinksUnfinished(bool hold);

}  // namespace ffglex
