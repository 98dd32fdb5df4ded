#pragma once
// One plug-in instance as the host drives it: GL lifecycle, frames, parameter
// values, and the host's time, tempo and viewport.

#include <string>
#include <vector>

#include "ffgl/CFFGLPluginManager.h"
#include "ffgl/ParameterEvents.h"
#include "ffgl/ParameterRules.h"
#include "ffgl/ffglex/HostTarget.h"

class CFFGLPlugin : public CFFGLPluginManager {
 public:
  // Each of these runs with the host's GL context current, except that a host
  // may release an instance with another context current, or none.
  virtual FFResult InitGL(const FFGLViewportStruct& viewport) = 0;
  virtual FFResult DeInitGL() = 0;
  // True when the context the instance started in is current on this thread.
  virtual bool InOwnGlContext() const = 0;
  virtual FFResult ProcessOpenGL(const ProcessOpenGLStruct& frame) = 0;

  // No GL work here: hosts call these from anywhere in their frame.
  virtual FFResult SetFloatParameter(FFUInt32 index, float value) = 0;
  virtual float GetFloatParameter(FFUInt32 index) const = 0;
  virtual std::string GetParameterDisplay(FFUInt32 index) const = 0;
  // Text and file parameters. The host's buffer is not kept: the text is copied.
  virtual FFResult SetTextParameter(FFUInt32 index, const char* text) = 0;
  // The stored copy, valid until the parameter is next set; nullptr for a
  // parameter that holds no text.
  virtual const char* GetTextParameter(FFUInt32 index) const = 0;
  // Ends the work of any thread the instance started, waiting for it (no GL).
  // The host is about to unload the library (FF_DEINITIALISE), possibly with
  // this instance never released; a later frame may start the work again.
  virtual void StopBackgroundWork() {}

  // Whether parameter `index` changes the picture in the current values (no GL;
  // any thread). Every parameter acts unless the plug-in has rules.
  virtual bool ParameterActs(FFUInt32 /*index*/) const { return true; }
  // The rules behind ParameterActs, for hosts that read them (FXGetParameterRules).
  virtual std::vector<ffgl::ParameterRule> ParameterRules() const { return {}; }

  // GET_PARAMETER_VISIBILITY of this instance: every parameter visible until the
  // host first asks for parameter events, then whether it acts.
  bool ParameterVisible(FFUInt32 index) const { return !events_.Asked() || ParameterActs(index); }
  // GET_PARAMETER_EVENTS (see ParameterEvents::Take).
  FFUInt32 TakeParameterEvents(ParamEventStruct* out, FFUInt32 capacity) {
    return events_.Take(GetNumParams(), out, capacity, [this](FFUInt32 i) { return ParameterActs(i); });
  }

  void Resize(const FFGLViewportStruct& viewport) { currentViewport_ = viewport; }
  void SetTime(double seconds) { hostTime_ = seconds; }
  void SetBeatInfo(float bpm, float barPhase) {
    bpm_ = bpm;
    barPhase_ = barPhase;
  }
  void SetHostInfo(const char* name, const char* version);
  void SetSampleRate(FFUInt32 rate) { sampleRate_ = rate; }
  // Where the host wants this call's picture, as found on entry to the call.
  void RecordHostTarget(const ffglex::HostTarget& target) { hostTarget_ = target; }

  const FFGLViewportStruct& GetViewport() const { return currentViewport_; }
  double GetHostTime() const { return hostTime_; }
  float GetBpm() const { return bpm_; }
  float GetBarPhase() const { return barPhase_; }
  const std::string& GetHostName() const { return hostName_; }
  const ffglex::HostTarget& GetHostTarget() const { return hostTarget_; }

  // Keeps a display text for the host until the calling thread's next display
  // call (a text of 256 bytes or more: until the instance's next one, while the
  // instance lives): zero-padded to at least 16 bytes, as hosts are used to, and
  // always long enough for the whole text and its terminating NUL.
  const char* KeepDisplayText(const std::string& text);

 protected:
  void RecordViewport(const FFGLViewportStruct& viewport) { currentViewport_ = viewport; }

 private:
  FFGLViewportStruct currentViewport_{};
  double hostTime_ = 0.0;
  float bpm_ = 120.0f;
  float barPhase_ = 0.0f;
  FFUInt32 sampleRate_ = 0;
  ffglex::HostTarget hostTarget_;
  std::string hostName_;
  std::string hostVersion_;
  std::vector<char> displayBuffer_ = std::vector<char>(16, '\0');
  ffgl::ParameterEvents events_;
};
