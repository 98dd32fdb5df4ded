#pragma once
// What lives for the whole fuzzing process: the GL context, the loaded plug-in as a
// host has started it up, the host's framebuffers and input textures, and the GL
// objects alive between sessions (taken after one warm-up instance).

#include <vector>

#include "ffgl/FFGL.h"
#include "fuzz/ByteReader.h"
#include "host/core/context/GlContext.h"
#include "host/core/plugin/GlStateCheck.h"
#include "host/core/gl/HostFramebuffer.h"
#include "host/core/gl/InputTexture.h"
#include "host/core/gl/ObjectCensus.h"
#include "host/core/plugin/PluginHost.h"
#include "host/core/plugin/PluginLibrary.h"

namespace fxfuzz {

class FuzzHost {
 public:
  explicit FuzzHost(const char* pluginPath);  // throws fxhost::HostError

  const fxhost::PluginLibrary& Library() const { return library_; }
  FFUInt32 ParameterCount() const { return parameterCount_; }
  const fxhost::ObjectCensus& Baseline() const { return baseline_; }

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

 private:
  fxhost::GlContext context_;
  fxhost::PluginLibrary library_;
  fxhost::PluginHost host_;
  FFUInt32 parameterCount_ = 0;
  std::vector<fxhost::HostFramebuffer> targets_;
  std::vector<fxhost::InputTexture> inputs_;
  GLuint notATexture_ = 0;
  fxhost::ObjectCensus baseline_;
};

}  // namespace fxfuzz
