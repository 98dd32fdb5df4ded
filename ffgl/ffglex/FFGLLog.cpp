#include "ffgl/ffglex/FFGLLog.h"

#include "platform/Platform.h"

namespace ffglex {

void Log(const std::string& text) { platform::WriteLog(text); }

}  // namespace ffglex
