#pragma once
// The input of one plugMain call and everything it points to, decoded for the
// function code from the fuzzer's bytes. Every pointer the plug-in gets is NULL or
// points to memory of the size the protocol gives, alive for the whole call: the
// fuzzer looks for the plug-in's faults, not for a host's undefined behaviour.

#include <memory>
#include <string>
#include <vector>

#include "ffgl/FFGL.h"
#include "fuzz/ByteReader.h"
#include "fuzz/FuzzHost.h"

namespace fxfuzz {

class CallInput {
 public:
  // `hostFramebuffer` is the framebuffer bound for the call (for PROCESS_OPENGL);
  // `clock` is the session's host time.
  CallInput(FFUInt32 code, ByteReader& in, const FuzzHost& host, GLuint hostFramebuffer, double& clock);
  CallInput(const CallInput&) = delete;
  CallInput& operator=(const CallInput&) = delete;

  CallInput();  // no input: 0, as hosts pass for DEINSTANTIATE_GL
  // An INSTANTIATE_GL or RESIZE input with this viewport.
  explicit CallInput(const FFGLViewportStruct& viewport);

  FFMixed Value() const { return value_; }
  // The viewport an INSTANTIATE_GL input carries (zero when it is NULL).
  FFGLViewportStruct Viewport() const { return viewport_; }

 private:
  template <class T>
  void PointTo(T& storage, ByteReader& in);  // or, now and then, NULL
  void DecodeFrame(ByteReader& in, const FuzzHost& host, GLuint hostFramebuffer);
  void DecodeString(ByteReader& in, FFUInt32 parameterCount);
  void DecodeHostInfo(ByteReader& in);

  FFMixed value_;
  FFGLViewportStruct viewport_{};
  SetParameterStruct setParameter_{};
  SetParameterElementValueStruct setElement_{};
  GetParameterElementNameStruct element_{};
  double seconds_ = 0;
  SetBeatinfoStruct beat_{};
  SetHostinfoStruct hostInfo_{};
  std::string hostName_, hostVersion_;
  GetRangeStruct range_{};
  GetThumbnailStruct thumbnail_{};
  GetParamEventsStruct events_{};
  GetStringStruct string_{};
  ProcessOpenGLStruct frame_{};
  std::unique_ptr<char[]> buffer_;  // the exact size the struct declares
  std::vector<FFGLTextureStruct> textures_;
  std::vector<FFGLTextureStruct*> texturePointers_;
};

}  // namespace fxfuzz
