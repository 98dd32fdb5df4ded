// fxhost gl: the OpenGL context fxhost gets on this machine, to see what a run uses.

#include <iostream>

#include "host/Commands.h"
#include "host/core/context/GlContext.h"

namespace fxhost {

int CommandGl(const Options& options) {
  options.RequireKnown({});
  const GlContext context;
  std::cout << "OpenGL " << context.Version() << "\n";
  return 0;
}

}  // namespace fxhost
