#include "ffgl/ffglex/FFGLLog.h"

#include "platform/Platform.h"

namespace ffglex {
namespace {

FFLogCallback hostLog = nullptr;

}  // namespace

void Log(const std::string& text) {
  if (hostLog)
    hostLog(text.c_str());
  else
    platform::WriteLog(text);
}

void SetHostLog(FFLogCallback callback) { hostLog = callback; }

}  // namespace ffglex
