#include "ffgl/CFFGLPlugin.h"

namespace {
// Host strings are copied, and capped so a missing terminator cannot run away.
std::string CopyHostString(const char* text) {
  constexpr std::size_t kMaxLength = 256;
  if (!text) return {};
  std::size_t length = 0;
  while (length < kMaxLength && text[length] != '\0') ++length;
  return std::string(text, length);
}
}  // namespace

void CFFGLPlugin::SetHostInfo(const char* name, const char* version) {
  hostName_ = CopyHostString(name);
  hostVersion_ = CopyHostString(version);
}
