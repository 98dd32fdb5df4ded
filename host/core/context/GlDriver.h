#pragma once
// Which OpenGL driver a run uses. Every picture is made by one shader compiler,
// and the machines of users each have their own; on a machine with Mesa a second,
// independent one is at hand without a GPU. The environment variable FX_GL (or
// fxhost's --gl, which sets it) picks one:
//   llvmpipe  GLSL -> NIR -> LLVM, Mesa's software rasteriser
//   zink      GLSL -> NIR -> SPIR-V -> lavapipe, OpenGL on Mesa's software Vulkan
// Unset, the window system's default driver is used (llvmpipe on a machine
// without a GPU).

#include <optional>
#include <string>

namespace fxhost {

// The driver FX_GL names; nullopt when it is unset or empty. Throws HostError for
// a name it does not know.
std::optional<std::string> ChosenGlDriver();

// Sets the variables through which Mesa picks its driver when a context's display
// or window system is first opened, so it must run before that. Throws HostError
// for an unknown name.
void ApplyGlDriverChoice();

// Throws HostError when a driver was chosen and the current context's renderer is
// another: Mesa falls back to another driver when the chosen one cannot start
// (zink without mesa-vulkan-drivers), and a run must not pass on the wrong one.
void RequireChosenGlDriver(const std::string& renderer);

}  // namespace fxhost
