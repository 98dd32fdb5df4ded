#pragma once
// One plug-in instance, owned like a host owns it: INSTANTIATE_GL on construction,
// DEINSTANTIATE_GL on destruction, with the GL context current throughout.

#include <optional>
#include <string>
#include <vector>

#include "ffgl/FFGL.h"
#include "host/core/gl/HostFramebuffer.h"
#include "host/core/gl/InputTexture.h"
#include "host/core/plugin/GlStateCheck.h"
#include "host/core/plugin/PluginHost.h"

namespace fxhost {

class HostInstance {
 public:
  // Instantiates with the host's GL state at its defaults, `framebuffer` bound and the
  // viewport set, as a host does. Throws HostError when the plug-in refuses. Every
  // call that sets the GL state (this one, Resize, Process) leaves `leftovers` too.
  HostInstance(const PluginHost& host, const FFGLViewportStruct& viewport, GLuint framebuffer = 0,
               const HostLeftovers& leftovers = {});
  ~HostInstance();
  HostInstance(const HostInstance&) = delete;
  HostInstance& operator=(const HostInstance&) = delete;

  void* Id() const { return id_; }
  const FFGLViewportStruct& Viewport() const { return viewport_; }

  // DEINSTANTIATE_GL now (the destructor then does nothing); answers its result.
  FFResult Destroy();
  // Forgets the instance without DEINSTANTIATE_GL, as a host that unloads the
  // plug-in with instances alive does: the destructor then calls nothing.
  void Abandon() { id_ = nullptr; }

  FFResult SetParam(FFUInt32 index, float value);
  FFResult SetParam(const std::string& name, float value);  // unknown name: HostError
  float GetParam(FFUInt32 index) const;
  // Text and file parameters, which travel as char pointers.
  FFResult SetParamText(FFUInt32 index, const char* text);
  std::optional<std::string> GetParamText(FFUInt32 index) const;
  FFUInt32 GetParamBits(FFUInt32 index) const;
  std::optional<std::string> ParamDisplay(FFUInt32 index) const;
  std::vector<ParamEventStruct> ParamEvents();
  // GET_PARAMETER_VISIBILITY for this instance (the plug-in's global answer may differ).
  bool ParameterVisible(FFUInt32 index) const;

  FFResult SetTime(double seconds);
  FFResult SetBeat(float bpm, float barPhase);
  // Resizes with the GL state at its defaults and `framebuffer` bound, like the constructor.
  FFResult Resize(const FFGLViewportStruct& viewport, GLuint framebuffer = 0);

  // A host frame: default GL state, `target` bound, this instance's viewport set, then
  // PROCESS_OPENGL with the given inputs (a nullptr entry travels as a NULL entry).
  FFResult Process(const std::vector<const InputTexture*>& inputs, const HostFramebuffer& target);
  // What a host sends each frame: SET_TIME `seconds`, SET_BEATINFO with the bar phase
  // at `bpm` in 4/4, then Process with `input`. Answers the first result that is not
  // FF_SUCCESS.
  FFResult Frame(double seconds, double bpm, const InputTexture& input, const HostFramebuffer& target);
  // PROCESS_OPENGL as it is, with whatever GL state is current.
  FFResult ProcessRaw(const std::vector<const FFGLTextureStruct*>& inputs, GLuint hostFramebuffer);

 private:
  const PluginHost& host_;
  FFGLViewportStruct viewport_;
  HostLeftovers leftovers_;
  void* id_ = nullptr;
};

// Throws HostError "`what` answered FF_FAIL" unless `result` is FF_SUCCESS.
void Require(FFResult result, const std::string& what);

}  // namespace fxhost
