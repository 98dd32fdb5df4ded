// unload-host: unloads plug-ins the way hosts do when they rescan their plug-ins,
// close a project or recover from a crash, and says whether FreeLibrary returns.
// For each plug-in: load it, make two instances, draw a few frames (the title card
// with a logo, handed over as a Windows path), then, as told, release the instances
// or leave them alive, call FF_DEINITIALISE or skip it, and FreeLibrary. Each
// FreeLibrary must return within a second; a watchdog turns a hang into exit code 3
// with the step that hung, so that a test run never sticks.
//   unload-host (--release | --keep-instances) (--deinitialise | --no-deinitialise) PLUGIN.dll...

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/core/base/HostError.h"
#include "host/core/context/GlContext.h"
#include "host/core/gl/HostFramebuffer.h"
#include "host/core/gl/InputTexture.h"
#include "host/core/media/ImageIO.h"
#include "host/core/plugin/HostInstance.h"
#include "host/core/plugin/PluginHost.h"
#include "platform/Platform.h"

namespace {

constexpr double kMostUnloadMilliseconds = 1000.0;
constexpr int kWidth = 64, kHeight = 36;

// The step under way and when it must be over, polled by the watchdog thread. All
// of it is static and never destroyed, so the thread may outlive main.
char watchedStep[256];
std::atomic<std::int64_t> watchedUntil{0};  // GetTickCount64 milliseconds; 0: nothing watched

void Watch(const std::string& step, int seconds) {
  watchedUntil = 0;
  std::snprintf(watchedStep, sizeof watchedStep, "%s", step.c_str());
  watchedUntil = static_cast<std::int64_t>(GetTickCount64()) + seconds * 1000;
}

// Started before any plug-in is loaded; never joined. It ends the process rather
// than returning: a thread stuck in the loader cannot be unstuck.
void StartWatchdog() {
  std::thread([] {
    for (;;) {
      Sleep(50);
      const std::int64_t until = watchedUntil;
      if (until != 0 && static_cast<std::int64_t>(GetTickCount64()) > until) {
        std::fprintf(stderr, "unload-host: hung: %s\n", watchedStep);
        std::fflush(stderr);
        TerminateProcess(GetCurrentProcess(), 3);
      }
    }
  }).detach();
}

struct Mode {
  bool release = true, deinitialise = true;
};

std::string Basename(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A small logo in the temporary folder, named the Windows way.
std::string WriteLogo() {
  char folder[MAX_PATH + 1] = {};
  if (!GetTempPathA(sizeof folder, folder)) throw fxhost::HostError("no temporary folder");
  const std::string path = std::string(folder) + "unload-host-logo.png";
  fxhost::Image logo(32, 32);
  for (std::size_t i = 0; i < logo.rgba.size(); i += 4) logo.rgba[i + 1] = logo.rgba[i + 3] = 255;
  fxhost::WritePng(path, logo);
  return path;
}

// One plug-in's round; false when its FreeLibrary took too long.
bool LoadDrawUnload(const std::string& path, const Mode& mode, const std::string& logo) {
  const std::string name = Basename(path);
  Watch("loading and drawing " + name, 120);
  auto library = std::make_unique<fxhost::PluginLibrary>(path);
  auto host = std::make_unique<fxhost::PluginHost>(*library);
  host->StartUp();
  const fxhost::HostFramebuffer target(kWidth, kHeight);
  fxhost::InputTexture input(kWidth, kHeight);
  input.Upload(fxhost::Image(kWidth, kHeight));
  std::vector<std::unique_ptr<fxhost::HostInstance>> instances;
  for (int i = 0; i < 2; ++i) {
    instances.push_back(std::make_unique<fxhost::HostInstance>(*host, FFGLViewportStruct{0, 0, kWidth, kHeight},
                                                               target.Name()));
    for (const fxhost::ParameterInfo& param : host->Parameters())
      if (param.name == "Logo") fxhost::Require(instances.back()->SetParamText(param.index, logo.c_str()), "Logo");
  }
  for (int frame = 0; frame < 3; ++frame)
    for (const auto& instance : instances)
      fxhost::Require(instance->Frame(frame / 30.0, 120.0, input, target), "frame");

  Watch("releasing " + name, 60);
  if (mode.release) instances.clear();
  else
    for (auto& instance : instances) static_cast<void>(instance.release());  // the plug-in's to clean up
  if (mode.deinitialise) fxhost::Require(host->Deinitialise(), "FF_DEINITIALISE");

  Watch("FreeLibrary of " + name, 10);
  const auto start = std::chrono::steady_clock::now();
  library.reset();
  const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  Watch("deleting the host's GL objects after " + name, 60);
  // The host's view of a library that is gone: never called again.
  static_cast<void>(host.release());
  const bool quick = took <= kMostUnloadMilliseconds;
  std::printf("%-18s FreeLibrary %8.1f ms  (instances %s, %s)%s\n", name.c_str(), took,
              mode.release ? "released" : "left alive", mode.deinitialise ? "FF_DEINITIALISE" : "no FF_DEINITIALISE",
              quick ? "" : "  TOO SLOW");
  std::fflush(stdout);
  return quick;
}

}  // namespace

int main(int argc, char** argv) {
  Mode mode;
  std::vector<std::string> plugins;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--release" || arg == "--keep-instances") mode.release = arg == "--release";
    else if (arg == "--deinitialise" || arg == "--no-deinitialise") mode.deinitialise = arg == "--deinitialise";
    else if (arg.rfind("--", 0) != 0) plugins.push_back(arg);
    else {
      std::fprintf(stderr, "usage: unload-host (--release | --keep-instances) (--deinitialise | --no-deinitialise) "
                           "PLUGIN.dll...\n");
      return 2;
    }
  }
  StartWatchdog();
  bool quick = true;
  try {
    Watch("making the GL context", 60);
    const fxhost::GlContext context;
    // Every logo is decoded within the frame that asks for it: the worker is then
    // asleep when the library goes, as it mostly is in a host.
    platform::SetEnv("FX_BRAND_WAIT_FOR_LOAD", "1");
    const std::string logo = WriteLogo();
    for (const std::string& plugin : plugins) quick = LoadDrawUnload(plugin, mode, logo) && quick;
    Watch("releasing the GL context", 60);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "unload-host: %s\n", error.what());
    return 1;
  }
  watchedUntil = 0;
  return quick ? 0 : 1;
}
