#pragma once
// What lives for the whole fuzzing process: the loaded plug-in as a host has started
// it up, the project's GL context with the host's framebuffers, input textures and
// other objects of known contents, the GL objects alive between sessions (taken after
// one warm-up instance), and the host's other context with objects of its own. A
// session may unload the plug-in and load it again; the project's context is then
// made anew.

#include <optional>
#include <string>
#include <vector>

#include "ffgl/FFGL.h"
#include "fuzz/ByteReader.h"
#include "host/core/context/GlContext.h"
#include "host/core/plugin/GlStateCheck.h"
#include "host/core/gl/HostFramebuffer.h"
#include "host/core/gl/InputTexture.h"
#include "host/core/gl/KnownContents.h"
#include "host/core/gl/ObjectCensus.h"
#include "host/core/plugin/PluginHost.h"
#include "host/core/plugin/PluginLibrary.h"

namespace fxfuzz {

class FuzzHost {
 public:
  explicit FuzzHost(const char* pluginPath);  // throws fxhost::HostError
  ~FuzzHost();
  FuzzHost(const FuzzHost&) = delete;
  FuzzHost& operator=(const FuzzHost&) = delete;

  const fxhost::PluginLibrary& Library() const { return *library_; }
  FFUInt32 ParameterCount() const { return parameterCount_; }
  const std::vector<fxhost::ParameterInfo>& Parameters() const { return host_->Parameters(); }
  const fxhost::ObjectCensus& Baseline() const { return project_->baseline; }

  // What a host does before a GL call: the GL defaults, one of its framebuffers and
  // a viewport (at times 0 x 0), at times a texture still bound on unit 0. Answers
  // the state the plug-in must hand back.
  fxhost::ExpectedGlState EnterGlCall(ByteReader& in) const;
  // The same with the first framebuffer and its whole viewport, for the host's own
  // clean-up at the end of a session.
  fxhost::ExpectedGlState EnterPlainGlCall() const;

  // An input entry of a frame: one of the host's textures as it is, or with its
  // struct emptied, inconsistent or absurd, or a name that is no texture at all.
  FFGLTextureStruct PickTexture(ByteReader& in) const;

  // A host that rescans its plug-ins with instances alive, then closes the project:
  // the plug-in unloaded (after DEINITIALISE or without; with the project's context,
  // the other one or none current), the project's context made anew with the host's
  // objects, and the plug-in loaded and started up again. A finding when the unload
  // changed the GL objects of either context or left the library loaded.
  void Reload(ByteReader& in);
  // libFuzzer counts every load of the plug-in as one more module, in a table of a
  // few thousand: a long run stops reloading well before it is full.
  bool MayReload() const { return reloads_ < kMaxReloads; }

 private:
  // The project's context, current from its making, and the host's objects in it.
  struct Project {
    Project();
    fxhost::GlContext context;
    fxhost::KnownContents known;
    std::vector<fxhost::HostFramebuffer> targets;
    std::vector<fxhost::InputTexture> inputs;
    GLuint notATexture = 0;
    fxhost::ObjectCensus baseline;
  };

  // Loads and starts up the plug-in and takes the project's baseline.
  void Load();

  std::string path_;
  fxhost::GlContext otherContext_;  // the host's own, such as its interface's
  fxhost::KnownContents otherObjects_;
  fxhost::ObjectCensus otherBaseline_;
  std::optional<Project> project_;
  std::optional<fxhost::PluginLibrary> library_;
  std::optional<fxhost::PluginHost> host_;
  FFUInt32 parameterCount_ = 0;
  static constexpr int kMaxReloads = 2000;
  int reloads_ = 0;
};

}  // namespace fxfuzz
