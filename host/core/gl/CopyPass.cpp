#include "host/core/gl/CopyPass.h"

#include "host/core/gl/ProgramBuild.h"
#include "host/core/gl/ScopedFramebuffer.h"

namespace fxhost {
namespace {

// The nearest texel of the picture, which fills only the lower-left `size` of the
// texture: no filtering, so the padding never bleeds in and equal sizes copy exactly.
constexpr const char* kFragmentSource = R"(#version 410 core
uniform sampler2D picture;
uniform ivec2 size;
in vec2 uv;
out vec4 colour;
void main() { colour = texelFetch(picture, ivec2(uv * vec2(size)), 0); }
)";

// The program, vertex array, active unit, unit 0's 2D texture and the viewport, as
// they were when the scope began.
class SavedBindings {
 public:
  SavedBindings() {
    glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray_);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit_);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture_);
    glGetIntegerv(GL_VIEWPORT, viewport_);
  }
  ~SavedBindings() {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture_));
    glActiveTexture(static_cast<GLenum>(activeUnit_));
    glBindVertexArray(static_cast<GLuint>(vertexArray_));
    glUseProgram(static_cast<GLuint>(program_));
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
  }
  SavedBindings(const SavedBindings&) = delete;
  SavedBindings& operator=(const SavedBindings&) = delete;

 private:
  GLint program_ = 0, vertexArray_ = 0, activeUnit_ = GL_TEXTURE0, texture_ = 0;
  GLint viewport_[4] = {};
};

}  // namespace

CopyPass::CopyPass() : program_(BuildProgram(kFullScreenVertexSource, kFragmentSource, "copy pass")) {
  sizeLocation_ = glGetUniformLocation(program_.Name(), "size");
  glProgramUniform1i(program_.Name(), glGetUniformLocation(program_.Name(), "picture"), 0);
}

void CopyPass::Draw(const InputTexture& input, const HostFramebuffer& target) const {
  const SavedBindings saved;
  const ScopedFramebuffer bound(GL_DRAW_FRAMEBUFFER, target.Name());
  glViewport(0, 0, target.Width(), target.Height());
  glUseProgram(program_.Name());
  glUniform2i(sizeLocation_, input.Width(), input.Height());
  glBindTexture(GL_TEXTURE_2D, input.Name());
  glBindVertexArray(vertexArray_.Name());
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace fxhost
