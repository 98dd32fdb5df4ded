#include "host/core/context/GlDriver.h"

#include "host/core/base/HostError.h"
#include "platform/Platform.h"

namespace fxhost {

std::optional<std::string> ChosenGlDriver() {
  const std::optional<std::string> name = platform::GetEnv("FX_GL");
  if (!name || name->empty()) return std::nullopt;
  if (*name != "llvmpipe" && *name != "zink")
    throw HostError("FX_GL (or --gl) must be llvmpipe or zink, not \"" + *name + "\"");
  return name;
}

void ApplyGlDriverChoice() {
  const std::optional<std::string> driver = ChosenGlDriver();
  if (!driver) return;
  // Software drivers only: zink then runs on lavapipe even where a GPU is present.
  platform::SetEnv("GALLIUM_DRIVER", driver->c_str());
  platform::SetEnv("LIBGL_ALWAYS_SOFTWARE", "1");
  // Mesa's Vulkan device-selection layer looks for a Wayland display to rank GPUs
  // by, and complains on standard error without one; with one CPU device there is
  // nothing to rank.
  if (*driver == "zink") platform::SetEnv("NODEVICE_SELECT", "1");
}

void RequireChosenGlDriver(const std::string& renderer) {
  const std::optional<std::string> driver = ChosenGlDriver();
  if (driver && renderer.rfind(*driver, 0) != 0)
    throw HostError("FX_GL asks for " + *driver + " but the GL renderer is \"" + renderer + "\"" +
                    (*driver == "zink" ? " (zink needs Debian's mesa-vulkan-drivers)" : ""));
}

}  // namespace fxhost
