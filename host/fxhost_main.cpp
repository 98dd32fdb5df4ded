// fxhost: drives an FFGL 2.x plug-in like a host would, without a window or a GPU.

#include <cstdio>
#include <exception>

#include "host/Commands.h"
#include "host/core/context/GlContext.h"
#include "host/core/base/HostError.h"
#include "host/core/plugin/ModuleAge.h"
#include "platform/Platform.h"

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  fxhost info PLUGIN [--json] [--thumbnail FILE.png]\n"
    "  fxhost render PLUGIN --out DIR|FILE.mp4|.mov|.webm|.gif\n"
    "         [--input CLIP|FILE.png|synthetic|synthetic-opaque] [--size WxH] [--input-size WxH]\n"
    "         [--hw-size WxH] [--frames N] [--fps F] [--start-time T] [--bpm B]\n"
    "         [--background black|white|checker] [--look FILE.json] [--set NAME=VALUE]...\n"
    "  fxhost thumbnail PLUGIN|PICTURE.png --out FILE.rgba|FILE.png [--empty-on-failure]\n"
    "  fxhost gallery PLUGIN --out DIR [--size WxH] [--input synthetic|synthetic-opaque|FILE.png]\n"
    "         [--time T] [--warmup N] [--background black|white|checker] [--set NAME=VALUE]...\n"
    "  fxhost bench PLUGIN [--size WxH] [--frames N] [--warmup N] [--stages]\n"
    "         [--input synthetic|synthetic-opaque|FILE.png] [--look FILE.json] [--set NAME=VALUE]... [--json]\n"
    "  fxhost startup PLUGIN [--size WxH] [--input ...] [--look FILE.json] [--set NAME=VALUE]...\n"
    "         [--switch NAME=VALUE]...\n"
    "  fxhost check PLUGIN\n"
    "  fxhost soak PLUGIN [--cycles N] [--size WxH] [--frames F] [--context-loss-every K]\n"
    "         [--report-every R] [--max-growth MB|off] [--settle S] [--rescan]\n"
    "         [--look FILE.json] [--set NAME=VALUE]...\n"
    "  fxhost live PLUGIN [--input CLIP|FILE.png|synthetic|synthetic-opaque] [--size WxH] [--fps F]\n"
    "         [--bpm B] [--background black|white|checker] [--look FILE.json] [--set NAME=VALUE]...\n"
    "         [--every-frame] [--script FILE] [--shot FILE.png [--after N]]\n"
    "  fxhost compare A.png B.png [--tolerance STEPS | --across-drivers]\n"
    "  fxhost gl\n"
    "every command: --gl llvmpipe|zink  the Mesa driver to run on (sets FX_GL)\n"
    "--set and looks name a parameter as the host shows it (\"Volume 3D\") or as registered (Volume_3D)\n";

struct Command {
  const char* name;
  std::size_t words;  // positional words, the command's name included
  bool drivesPlugin;  // runs with FX_CLOCK=host
  bool mainContext;   // runs in a GL context made here, current throughout (info makes none: a
                      // host describes a plug-in with global calls only, so it works without a display)
  int (*run)(const fxhost::Options&);
};

constexpr Command kCommands[] = {
    {"info", 2, true, false, fxhost::CommandInfo},
    {"render", 2, true, true, fxhost::CommandRender},
    {"thumbnail", 2, true, true, fxhost::CommandThumbnail},
    {"gallery", 2, true, true, fxhost::CommandGallery},
    {"bench", 2, true, true, fxhost::CommandBench},
    {"startup", 2, true, true, fxhost::CommandStartup},
    {"check", 2, true, true, fxhost::CommandCheck},
    {"soak", 2, true, false, fxhost::CommandSoak},
    {"live", 2, true, false, fxhost::CommandLive},
    {"compare", 3, false, false, fxhost::CommandCompare},
    {"gl", 1, false, false, fxhost::CommandGl},
};

}  // namespace

int main(int argc, char** argv) {
  try {
    fxhost::Options options(argc, argv,
                            {"json", "help", "stages", "across-drivers", "every-frame", "rescan", "empty-on-failure"});
    // Through the environment, so that the contexts made here, the live window and
    // the processes a command starts all get the same driver.
    if (const auto driver = options.Take("gl")) platform::SetEnv("FX_GL", driver->c_str());
    if (options.Flag("help") || options.Positional().empty()) {
      std::fputs(kUsage, options.Flag("help") ? stdout : stderr);
      return options.Flag("help") ? 0 : 2;
    }
    for (const Command& command : kCommands) {
      if (options.Positional()[0] != command.name) continue;
      if (options.Positional().size() != command.words) {
        std::fputs(kUsage, stderr);
        return 2;
      }
      if (command.drivesPlugin) {
        // The plug-in then takes its time from SET_TIME alone, so renders repeat exactly.
        platform::SetEnv("FX_CLOCK", "host");
        if (const auto stale = fxhost::StaleModuleWarning(options.Positional()[1]))
          std::fprintf(stderr, "fxhost: warning: %s\n", stale->c_str());
      }
      if (!command.mainContext) return command.run(options);
      const fxhost::GlContext context;
      return command.run(options);
    }
    std::fprintf(stderr, "fxhost: unknown command \"%s\"\n%s", options.Positional()[0].c_str(), kUsage);
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fxhost: error: %s\n", e.what());
    return 1;
  }
}
