#pragma once

namespace fxhost {

// Loads the GL entry points through GLEW in the current context; throws
// HostError when the core ones are missing.
void LoadGlEntryPoints();

}  // namespace fxhost
