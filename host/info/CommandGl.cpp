// fxhost gl: the OpenGL context fxhost gets on this machine, to see what a run uses.

#include <iostream>

#include "host/Commands.h"
#include "host/core/context/GlContext.h"
#include "host/core/context/GlDriver.h"

namespace fxhost {

int CommandGl(const Options& options) {
  options.RequireKnown({});
  const GlContext context;
  std::cout << "OpenGL " << context.Version() << "\n";
  const std::optional<std::string> driver = ChosenGlDriver();
  std::cout << "driver: " << (driver ? *driver + " (chosen by --gl or FX_GL)" : "the default (FX_GL unset)")
            << "\n";
  return 0;
}

}  // namespace fxhost
