#pragma once
// Shows the effect's output in the live window: scaled (linear filtering) into a
// rectangle of the default framebuffer and composited, premultiplied, over the chosen
// background, as the render command's outputs without alpha are.

#include "host/core/gl/GlObject.h"
#include "host/core/gl/HostFramebuffer.h"
#include "host/core/media/Background.h"
#include "host/live/ViewLayout.h"

namespace fxhost {

class OutputView {
 public:
  OutputView();  // compiles its program; throws HostError

  // Clears the window to the surround colour and draws `output` into `picture`.
  // Leaves the default framebuffer bound and the viewport on the whole window.
  void Draw(const HostFramebuffer& output, const ViewLayout& layout, int windowWidth, int windowHeight,
            Background background) const;

 private:
  GlProgram program_;
  GlVertexArray vertexArray_;
  GlSampler sampler_;
  GLint originLocation_ = -1, lightLocation_ = -1, darkLocation_ = -1, squareLocation_ = -1;
};

}  // namespace fxhost
