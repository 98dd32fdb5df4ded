// logo-change: what the frames around a change of the title card's logo cost the
// host's render thread. Draws the title card on a still input with the logo
// placed at the centre, sets Logo to a large PNG after some frames, and times
// every frame (glFinish to glFinish) until the logo shows and a few after; then
// times a release made while the logo is being decoded. Prints each frame's
// milliseconds and the peak resident memory before the change and at the end.
//   logo-change PLUGIN [--size WxH] [--logo FILE.png] [--before N] [--after N]
// Without --logo it writes a 4096 x 4096 picture (a disc over a gradient, noise in
// its transparent corners) to the temporary folder first.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "host/core/context/GlContext.h"
#include "host/core/gl/HostFramebuffer.h"
#include "host/core/gl/InputTexture.h"
#include "host/core/media/ImageIO.h"
#include "host/core/plugin/HostInstance.h"
#include "host/core/plugin/PluginHost.h"
#include "host/core/timing/FrameTiming.h"
#include "platform/Platform.h"
#include "platform/ProcessMemory.h"

namespace {

constexpr int kMostFramesToWait = 100;

struct Settings {
  std::string plugin, logo;
  int width = 1280, height = 720, before = 5, after = 3;
};

Settings Read(int argc, char** argv) {
  Settings s;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : "";
    if (option == "--size" && std::sscanf(value, "%dx%d", &s.width, &s.height) == 2) ++i;
    else if (option == "--logo") s.logo = value, ++i;
    else if (option == "--before") s.before = std::atoi(value), ++i;
    else if (option == "--after") s.after = std::atoi(value), ++i;
    else if (option.rfind("--", 0) != 0 && s.plugin.empty()) s.plugin = option;
    else throw std::runtime_error("usage: logo-change PLUGIN [--size WxH] [--logo FILE.png] [--before N] [--after N]");
  }
  if (s.plugin.empty()) throw std::runtime_error("no plug-in given");
  return s;
}

std::string WriteLargeLogo() {
  const std::string path = (std::filesystem::temp_directory_path() / "vob_logo_change_4096.png").string();
  constexpr int kSide = 4096;
  fxhost::Image picture(kSide, kSide);
  std::uint32_t noise = 1;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const int dx = x - kSide / 2, dy = y - kSide / 2;
      const bool disc = dx * dx + dy * dy < (kSide * 9 / 20) * (kSide * 9 / 20);
      const auto alpha = static_cast<std::uint8_t>(disc ? 255 : noise >> 28);
      const std::uint8_t straight[3] = {static_cast<std::uint8_t>(x * 255 / kSide),
                                        static_cast<std::uint8_t>(y * 255 / kSide), static_cast<std::uint8_t>((x ^ y) & 255)};
      std::uint8_t* p = picture.Pixel(x, y);
      for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(straight[c] * alpha / 255);
      p[3] = alpha;
    }
  fxhost::WritePng(path, picture);
  return path;
}

double PeakMegabytes() {
  const auto bytes = platform::PeakResidentBytes();
  return bytes ? static_cast<double>(*bytes) / (1024.0 * 1024.0) : -1.0;
}

std::uint32_t CentreOf(const fxhost::HostFramebuffer& target, int width, int height) {
  const fxhost::Image picture = target.ReadImage();
  std::uint32_t packed = 0;
  std::memcpy(&packed, picture.rgba.data() + (static_cast<std::size_t>(height / 2) * width + width / 2) * 4, 4);
  return packed;
}

void Run(const Settings& s) {
  const std::string logo = s.logo.empty() ? WriteLargeLogo() : s.logo;
  platform::SetEnv("FX_CLOCK", "host");
  const fxhost::GlContext context;
  fxhost::PluginLibrary library(s.plugin);
  fxhost::PluginHost host(library);
  host.StartUp();
  const fxhost::HostFramebuffer target(s.width, s.height);
  fxhost::InputTexture input(s.width, s.height);
  fxhost::Image grey(s.width, s.height);
  for (std::size_t i = 0; i < grey.rgba.size(); ++i) grey.rgba[i] = i % 4 == 3 ? 255 : 90;
  input.Upload(grey);
  const FFGLViewportStruct viewport{0, 0, static_cast<FFUInt32>(s.width), static_cast<FFUInt32>(s.height)};

  std::optional<fxhost::HostInstance> instance(std::in_place, host, viewport, target.Name());
  fxhost::Require(instance->SetParam("Logo_Place", 6.0f), "Logo_Place");
  int frame = 0;
  // Times the next frame; prints it with `what` when given.
  const auto draw = [&](const char* what) {
    const double ms =
        1000.0 * fxhost::TimeGlWork([&] { fxhost::Require(instance->Frame(frame / 60.0, 120, input, target), "frame"); });
    if (what) std::printf("frame %3d  %8.1f ms  %s\n", frame, ms, what);
    ++frame;
    return ms;
  };
  for (int k = 0; k < s.before; ++k) draw("before");
  const std::uint32_t without = CentreOf(target, s.width, s.height);
  std::printf("peak resident before the change: %.1f MB\n", PeakMegabytes());

  fxhost::Require(instance->SetParamText(host.ParameterIndex("Logo"), logo.c_str()), "Logo");
  const auto set = std::chrono::steady_clock::now();
  int waited = 0;
  bool shown = false;
  for (; waited < kMostFramesToWait && !shown; ++waited) {
    const double ms = draw(nullptr);
    shown = CentreOf(target, s.width, s.height) != without;
    std::printf("frame %3d  %8.1f ms  %s\n", frame - 1, ms, shown ? "shows the new logo" : "shows the old logo (none)");
  }
  const double toShow = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - set).count();
  for (int k = 0; k < s.after; ++k) draw("after");
  std::printf("from the set to the frame that shows it: %.1f ms, %d frames\n", toShow, waited);
  std::printf("peak resident at the end: %.1f MB\n", PeakMegabytes());
  instance.reset();

  // A release while the worker decodes: the frame asks, the release follows.
  instance.emplace(host, viewport, target.Name());
  fxhost::Require(instance->SetParamText(host.ParameterIndex("Logo"), logo.c_str()), "Logo");
  draw(nullptr);
  const auto start = std::chrono::steady_clock::now();
  fxhost::Require(instance->Destroy(), "release");
  std::printf("release right after the frame that asks: %.1f ms\n",
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Run(Read(argc, argv));
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "logo-change: %s\n", e.what());
    return 1;
  }
}
