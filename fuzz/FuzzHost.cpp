/*
 * Keeps the plug-in running in a GL context full of known objects and sets the state each GL call
 * starts from. Load draws a frame with a passing instance and then takes the baseline that a
 * session's end is measured against; Reload takes plug-in and project down and goes through the
 * same set-up again. Order matters: the project is built before the library and the host, they are
 * taken down in reverse, and each census needs its own context current.
 */
#include "fuzz/FuzzHost.h"

#include "fuzz/ContractCheck.h"
#include "fuzz/UnloadedRange.h"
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
// The second entry's picture fills only part of its texture: 20 of 32 columns and 12 of 16 rows,
// so its texture coordinates end at 0.625 and 0.75 rather than 1.
constexpr TextureSize kInputSizes[] = {{16, 16, 16, 16}, {20, 12, 32, 16}, {1, 1, 1, 1}, {64, 64, 64, 64}};

GLuint NameThatIsNoTexture() {
  GLuint name = 0x7FFF0000u;
  while (glIsTexture(name)) ++name;
  return name;
}

// Reload casts a remainder of 0, 1 or 2 to this, so a new entry needs a larger divisor there.
enum class CurrentAtUnload { kProject, kOther, kNone };

}  // namespace

// The context is the first member, so it exists before the GL objects made here and outlives them.
FuzzHost::Project::Project() : known(1) {
  targets.emplace_back(64, 64);
  targets.emplace_back(33, 17);
  for (const TextureSize& size : kInputSizes) {
    // The reference is used up before the next emplace_back, which may move the elements.
    fxhost::InputTexture& input = inputs.emplace_back(size.width, size.height, size.hardwareWidth, size.hardwareHeight);
    input.Upload(fxhost::SyntheticFrame(0, size.width, size.height, false));
  }
  // Asked once the host's own textures exist, so that the name cannot be one of theirs.
  notATexture = NameThatIsNoTexture();
}

FuzzHost::FuzzHost(const char* pluginPath) : path_(pluginPath), otherObjects_(2) {
  // Must come before project_ is made, because that makes the project's context current instead.
  otherBaseline_ = fxhost::TakeCensus();
  project_.emplace();
  Load();
}

// The plug-in goes first, then each context's objects with their context current.
FuzzHost::~FuzzHost() {
  host_.reset();
  library_.reset();
  project_.reset();
  // otherObjects_ is destroyed after this body has run and needs its context current then.
  otherContext_.MakeCurrent();
}

void FuzzHost::Load() {
  library_.emplace(path_);
  host_.emplace(*library_);
  host_->StartUp();
  parameterCount_ = host_->ParameterCount();
  // Whatever a plug-in makes once for the process is made here, before the baseline.
  {
    const fxhost::ExpectedGlState expected = EnterPlainGlCall();
    fxhost::HostInstance warmUp(*host_, expected.viewport, expected.framebuffer);
    warmUp.Frame(0.0, 120.0, project_->inputs[0], project_->targets[0]);
    // warmUp is still alive here and is destroyed at the closing brace, so its release starts from
    // the default state and is over before the census below.
    SetDefaultGlState(expected);
  }
  ExpectNoGlError("the host's set-up");
  project_->baseline = fxhost::TakeCensus();
}

void FuzzHost::Reload(ByteReader& in) {
  ++reloads_;
  // One byte settles both choices: bit 0 the way of shutting down, the rest the current context.
  // With 5, Deinitialise runs and (5 >> 1) % 3 = 2 leaves no context current.
  const std::uint8_t choice = in.Byte();
  if (choice & 1) host_->Deinitialise();
  else host_->Abandon();
  glFinish();
  // Taken after the shutdown call, so that objects freed by it do not count as changes made by the
  // unload.
  const fxhost::ObjectCensus projectBefore = fxhost::TakeCensus();
  switch (static_cast<CurrentAtUnload>((choice >> 1) % 3)) {
    case CurrentAtUnload::kProject: break;
    case CurrentAtUnload::kOther: otherContext_.MakeCurrent(); break;
    case CurrentAtUnload::kNone: fxhost::GlContext::ReleaseCurrent(); break;
  }
  const void* entry = library_->EntryAddress();
  // Made while the library is still loaded; Reserve waits until ExpectUnloaded has shown that it
  // is gone.
  const UnloadedRange range(entry);
  host_.reset();
  library_.reset();
  ExpectUnloaded(entry);
  range.Reserve();
  otherContext_.MakeCurrent();
  ExpectUnloadLeftAlone("the host's other context", otherBaseline_, otherObjects_);
  // Stays current for the reset below, which deletes the project's objects in it.
  project_->context.MakeCurrent();
  ExpectUnloadLeftAlone("the project's context", projectBefore, project_->known);
  // The project closed, with whatever the abandoned instances left in its context.
  project_.reset();
  project_.emplace();
  Load();
}

fxhost::ExpectedGlState FuzzHost::EnterGlCall(ByteReader& in) const {
  const fxhost::HostFramebuffer& target = project_->targets[in.Byte() % project_->targets.size()];
  const fxhost::ExpectedGlState expected{target.Name(), in.Pick(kHostViewports)};
  SetDefaultGlState(expected);
  if (in.Byte() % 4 == 0) glBindTexture(GL_TEXTURE_2D, project_->inputs.front().Name());
  ExpectNoGlError("the host's state before a GL call");
  return expected;
}

// Reads no input, so the warm-up and the end of a session get the same state whatever bytes are
// left.
fxhost::ExpectedGlState FuzzHost::EnterPlainGlCall() const {
  const fxhost::HostFramebuffer& target = project_->targets.front();
  const fxhost::ExpectedGlState expected{
      target.Name(), {0, 0, static_cast<FFUInt32>(target.Width()), static_cast<FFUInt32>(target.Height())}};
  SetDefaultGlState(expected);
  return expected;
}

// Changes a copy of the struct, so the texture itself keeps its real size and name for later
// frames. Remainders 7 to 9 leave the copy as it is.
FFGLTextureStruct FuzzHost::PickTexture(ByteReader& in) const {
  const std::vector<fxhost::InputTexture>& inputs = project_->inputs;
  FFGLTextureStruct texture = inputs[in.Byte() % inputs.size()].Struct();
  switch (in.Byte() % 10) {
    case 0: texture.Width = texture.Height = 0; break;
    case 1:  // a picture larger than its hardware size
      // For the 32 x 16 texture this claims a picture of 33 x 23.
      texture.Width = texture.HardwareWidth + 1;
      texture.Height = texture.HardwareHeight + 7;
      break;
    case 2: texture.Width = texture.Height = texture.HardwareWidth = texture.HardwareHeight = 100000; break;
    case 3: texture.HardwareWidth = texture.HardwareHeight = 0; break;
    case 4: texture.Handle = 0; break;
    case 5: texture.Handle = project_->notATexture; break;
    case 6:  // any picture size; within the hardware size it is a sound frame
      texture.Width = in.Word();
      texture.Height = in.Word();
      break;
    default: break;
  }
  return texture;
}

}  // namespace fxfuzz
