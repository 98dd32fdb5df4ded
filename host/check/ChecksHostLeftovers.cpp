// A host that leaves the state of its own drawing behind when it calls (see
// CarelessHost): the plug-in must render exactly what it renders for a careful
// host, and hand every bit of that state back as the host left it.

#include <algorithm>
#include <cstdlib>

#include "host/check/CheckSupport.h"
#include "host/core/media/ImageIO.h"
#include "host/core/media/SyntheticClip.h"
#include "host/core/plugin/CarelessHost.h"

namespace fxhost {
namespace {

constexpr int kFrames = 3;  // then a RESIZE and one more

// Every file parameter gets the same picture, so that an effect that shows one
// uploads it.
void PickPicture(const CheckContext& c, HostInstance& instance, const std::string& path, Failures& failures) {
  for (const ParameterInfo& p : c.host.Parameters())
    if (p.type == FF_TYPE_FILE)
      ExpectResult(failures, instance.SetParamText(p.index, path.c_str()), FF_SUCCESS, "SET_PARAMETER " + p.name);
}

// An instance's life, every GL call made with `leftovers` in place: INSTANTIATE_GL,
// frames, RESIZE and a frame, DEINSTANTIATE_GL. After each call the state must be
// as the host left it. Answers the frames, read back the careful host's way.
std::vector<Image> RenderLife(const CheckContext& c, const HostLeftovers& leftovers, const std::string& picture,
                              const std::string& run, Failures& failures) {
  Stage stage;
  const ExpectedGlState left{stage.Target().Name(), stage.Viewport(), leftovers};
  const auto expectLeft = [&](const std::string& call) {
    for (const std::string& violation : CheckGlState(left)) failures.push_back(run + ", after " + call + ": " + violation);
  };
  std::vector<Image> frames;
  const auto frame = [&](HostInstance& instance) {
    ExpectResult(failures, stage.Frame(instance, static_cast<int>(frames.size())), FF_SUCCESS, run + ", PROCESS_OPENGL");
    expectLeft("PROCESS_OPENGL");
    SetDefaultGlState(stage.Expected());
    frames.push_back(stage.Target().ReadImage());
  };

  HostInstance instance(c.host, stage.Viewport(), stage.Target().Name(), leftovers);
  expectLeft("INSTANTIATE_GL");
  PickPicture(c, instance, picture, failures);
  while (frames.size() < kFrames) frame(instance);
  ExpectResult(failures, instance.Resize(stage.Viewport(), stage.Target().Name()), FF_SUCCESS, run + ", RESIZE");
  expectLeft("RESIZE");
  frame(instance);
  SetDefaultGlState(left);
  ExpectResult(failures, instance.Destroy(), FF_SUCCESS, run + ", DEINSTANTIATE_GL");
  expectLeft("DEINSTANTIATE_GL");
  SetDefaultGlState(stage.Expected());
  return frames;
}

void ExpectSameFrames(const std::vector<Image>& careful, const std::vector<Image>& careless, Failures& failures) {
  for (std::size_t k = 0; k < std::min(careful.size(), careless.size()); ++k) {
    int differing = 0, largest = 0;
    for (std::size_t i = 0; i < careful[k].rgba.size(); i += 4) {
      int difference = 0;
      for (std::size_t channel = i; channel < i + 4; ++channel)
        difference = std::max(difference, std::abs(careful[k].rgba[channel] - careless[k].rgba[channel]));
      differing += difference > 0;
      largest = std::max(largest, difference);
    }
    if (differing)
      failures.push_back("frame " + std::to_string(k) + ": " + std::to_string(differing) +
                         " pixels differ from the careful host's (by up to " + std::to_string(largest) + " in 255)");
  }
}

}  // namespace

void CheckHostLeavesItsState(const CheckContext& c, Failures& failures) {
  const ScratchFolder folder;
  // An odd width: rows of this picture are aligned to no more than 4 bytes.
  const std::string picture = (folder / "picture.png").string();
  WritePng(picture, SyntheticFrame(0, 61, 35, false));
  const std::vector<Image> careful = RenderLife(c, {}, picture, "careful host", failures);
  const CarelessHost host;
  const std::vector<Image> careless = RenderLife(c, host.Leftovers(), picture, "careless host", failures);
  ExpectSameFrames(careful, careless, failures);
}

}  // namespace fxhost
