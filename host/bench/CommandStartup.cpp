// fxhost startup: what starting instances costs the host's render thread, step by
// step in one GL context: the first INSTANTIATE_GL and the first frame, a second
// instance's INSTANTIATE_GL and first frame, a steady frame, the frame that
// switches on what --switch names (debris, say) and the longest of the frames
// after it. Each step is timed on the wall clock between glFinish calls and,
// under callgrind, dumped on its own (bench/instance-start reads the dumps).
// Then the bytes of the GL textures the first instance holds.

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "host/Commands.h"
#include "host/core/timing/FrameTiming.h"
#include "host/core/plugin/HostInstance.h"
#include "host/core/media/InputSource.h"
#include "host/core/gl/ObjectCensus.h"
#include "host/core/plugin/ParameterAssignment.h"
#include "platform/Platform.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define FX_DUMP_STEP(name) CALLGRIND_DUMP_STATS_AT(name)
#else
#define FX_DUMP_STEP(name) static_cast<void>(name)
#endif

namespace fxhost {
namespace {

constexpr int kFramesAfterSwitch = 30;

// Level 0 of every texture, by the bits of its channels.
double TextureBytes(const std::vector<GLuint>& textures) {
  double bytes = 0;
  for (const GLuint texture : textures) {
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint width = 0, height = 0, bits = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    for (const GLenum channel : {GL_TEXTURE_RED_SIZE, GL_TEXTURE_GREEN_SIZE, GL_TEXTURE_BLUE_SIZE,
                                 GL_TEXTURE_ALPHA_SIZE, GL_TEXTURE_DEPTH_SIZE}) {
      GLint size = 0;
      glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, channel, &size);
      bits += size;
    }
    bytes += static_cast<double>(width) * height * bits / 8.0;
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  return bytes;
}

}  // namespace

int CommandStartup(const Options& options) {
  options.RequireKnown({"size", "input", "set", "look", "switch"});
  const std::string plugin = options.Positional()[1];
  const Size size = ParseSize(options.Value("size").value_or("1920x1080"));
  const InputSource source(options.Value("input").value_or("synthetic"));
  const std::vector<std::string> switches =
      options.Values("switch").empty() ? std::vector<std::string>{"Debris=1", "Material=Sparks"} : options.Values("switch");

  PluginLibrary library(plugin);
  PluginHost host(library);
  host.StartUp();
  const HostFramebuffer target(size.width, size.height);
  InputTexture input(size.width, size.height);
  input.Upload(source.Frame(0, source.FixedSize().value_or(size)));
  const FFGLViewportStruct viewport{0, 0, static_cast<FFUInt32>(size.width), static_cast<FFUInt32>(size.height)};
  const auto look = [&](HostInstance& instance) {
    ApplyRequests(host, instance, ReadParameterRequests(options));
  };
  int frame = 0;
  const auto render = [&](HostInstance& instance) {
    Require(instance.Frame(frame / 60.0, 120, input, target), "frame " + std::to_string(frame));
    ++frame;
  };
  const auto step = [](const char* name, auto&& work) {
    glFinish();
    FX_DUMP_STEP("before");
    const double ms = TimeGlWork(work) * 1000.0;
    FX_DUMP_STEP(name);
    std::printf("%-34s %10.1f ms\n", name, ms);
  };

  const ObjectCensus before = TakeCensus();
  std::optional<HostInstance> first, second;
  step("first INSTANTIATE_GL", [&] { first.emplace(host, viewport, target.Name()); });
  look(*first);
  step("first instance, first frame", [&] { render(*first); });
  const std::vector<GLuint>& texturesBefore = before.names.front();  // the census lists textures first
  const std::vector<GLuint> texturesAfter = TakeCensus().names.front();
  std::vector<GLuint> textures;
  std::set_difference(texturesAfter.begin(), texturesAfter.end(), texturesBefore.begin(), texturesBefore.end(),
                      std::back_inserter(textures));
  step("second INSTANTIATE_GL", [&] { second.emplace(host, viewport, target.Name()); });
  look(*second);
  step("second instance, first frame", [&] { render(*second); });
  step("steady frame", [&] { render(*first); });
  for (const std::string& assignment : switches) ApplyAssignment(host, *first, assignment);
  step("frame switching on", [&] { render(*first); });
  double longest = 0;
  for (int k = 0; k < kFramesAfterSwitch; ++k) longest = std::max(longest, TimeGlWork([&] { render(*first); }) * 1000.0);
  std::printf("%-34s %10.1f ms (longest of %d)\n", "frames after it", longest, kFramesAfterSwitch);
  std::printf("GL textures of the first instance after its first frame: %zu, %.1f MB\n", textures.size(),
              TextureBytes(textures) / (1024.0 * 1024.0));
  second.reset();
  first.reset();
  return 0;
}

}  // namespace fxhost
