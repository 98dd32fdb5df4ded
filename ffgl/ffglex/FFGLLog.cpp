#include "ffgl/ffglex/FFGLLog.h"

#include <atomic>

#include "platform/Platform.h"

namespace ffglex {
namespace {

// Set by the host on one thread, read by logging instances on others.
std::atomic<FFLogCallback> hostLog{nullptr};

}  // namespace

void Log(const std::string& text) {
  if (const FFLogCallback callback = hostLog)
    callback(text.c_str());
  else
    platform::WriteLog(text);
}

void SetHostLog(FFLogCallback callback) { hostLog = callback; }

}  // namespace ffglex
