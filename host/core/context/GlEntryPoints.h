#pragma once

#include <string>

namespace fxhost {

// Loads the GL entry points through GLEW in the current context and answers
// "GL_VERSION / GL_RENDERER"; throws HostError when the core ones are missing or
// the renderer is not the driver FX_GL chose.
std::string LoadGlEntryPoints();

}  // namespace fxhost
