#include "fuzz/FuzzHost.h"

#include "fuzz/ContractCheck.h"
#include "host/core/plugin/HostInstance.h"
#include "host/core/media/SyntheticClip.h"

namespace fxfuzz {
namespace {

// Host viewports inside (or, for the second target, beyond) the host's framebuffers.
constexpr FFGLViewportStruct kHostViewports[] = {
    {0, 0, 64, 64}, {7, 5, 40, 30}, {0, 0, 0, 0}, {3, 2, 17, 9}, {0, 0, 1, 1}, {0, 0, 33, 17},
};

struct TextureSize {
  int width, height, hardwareWidth, hardwareHeight;
};
constexpr TextureSize kInputSizes[] = {{16, 16, 16, 16}, {20, 12, 32, 16}, {1, 1, 1, 1}, {64, 64, 64, 64}};

GLuint NameThatIsNoTexture() {
  GLuint name = 0x7FFF0000u;
  while (glIsTexture(name)) ++name;
  return name;
}

}  // namespace

FuzzHost::FuzzHost(const char* pluginPath) : library_(pluginPath), host_(library_) {
  host_.StartUp();
  parameterCount_ = host_.ParameterCount();
  targets_.emplace_back(64, 64);
  targets_.emplace_back(33, 17);
  for (const TextureSize& size : kInputSizes) {
    fxhost::InputTexture& input =
        inputs_.emplace_back(size.width, size.height, size.hardwareWidth, size.hardwareHeight);
    input.Upload(fxhost::SyntheticFrame(0, size.width, size.height, false));
  }
  notATexture_ = NameThatIsNoTexture();

  // Whatever a plug-in makes once for the process is made here, before the baseline.
  {
    const fxhost::ExpectedGlState expected = EnterPlainGlCall();
    fxhost::HostInstance warmUp(host_, expected.viewport, expected.framebuffer);
    warmUp.Frame(0.0, 120.0, inputs_[0], targets_[0]);
    SetDefaultGlState(expected);
  }
  ExpectNoGlError("the host's set-up");
  baseline_ = fxhost::TakeCensus();
}

fxhost::ExpectedGlState FuzzHost::EnterGlCall(ByteReader& in) const {
  const fxhost::HostFramebuffer& target = targets_[in.Byte() % targets_.size()];
  const fxhost::ExpectedGlState expected{target.Name(), in.Pick(kHostViewports)};
  SetDefaultGlState(expected);
  if (in.Byte() % 4 == 0) glBindTexture(GL_TEXTURE_2D, inputs_.front().Name());
  ExpectNoGlError("the host's state before a GL call");
  return expected;
}

fxhost::ExpectedGlState FuzzHost::EnterPlainGlCall() const {
  const fxhost::HostFramebuffer& target = targets_.front();
  const fxhost::ExpectedGlState expected{
      target.Name(), {0, 0, static_cast<FFUInt32>(target.Width()), static_cast<FFUInt32>(target.Height())}};
  SetDefaultGlState(expected);
  return expected;
}

FFGLTextureStruct FuzzHost::PickTexture(ByteReader& in) const {
  FFGLTextureStruct texture = inputs_[in.Byte() % inputs_.size()].Struct();
  switch (in.Byte() % 10) {
    case 0: texture.Width = texture.Height = 0; break;
    case 1:  // a picture larger than its hardware size
      texture.Width = texture.HardwareWidth + 1;
      texture.Height = texture.HardwareHeight + 7;
      break;
    case 2: texture.Width = texture.Height = texture.HardwareWidth = texture.HardwareHeight = 100000; break;
    case 3: texture.HardwareWidth = texture.HardwareHeight = 0; break;
    case 4: texture.Handle = 0; break;
    case 5: texture.Handle = notATexture_; break;
    case 6:  // any picture size; within the hardware size it is a sound frame
      texture.Width = in.Word();
      texture.Height = in.Word();
      break;
    default: break;
  }
  return texture;
}

}  // namespace fxfuzz
