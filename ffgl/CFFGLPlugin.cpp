#include "ffgl/CFFGLPlugin.h"

#include <algorithm>
#include <iterator>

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

const char* CFFGLPlugin::KeepDisplayText(const std::string& text) {
  // A host may read the text after another of its threads released the instance,
  // which a call in flight then destroys as it returns, buffer and all. A text that
  // fits goes out from a buffer of the calling thread's (plain bytes, nothing to
  // destroy at thread exit or unload), which outlives every instance; only a longer
  // one is kept by the instance.
  thread_local char threadBuffer[256];
  if (text.size() < sizeof threadBuffer) {
    std::fill(std::begin(threadBuffer), std::end(threadBuffer), '\0');
    std::copy(text.begin(), text.end(), threadBuffer);
    return threadBuffer;
  }
  if (displayBuffer_.size() < text.size() + 1) displayBuffer_.resize(text.size() + 1);
  std::fill(displayBuffer_.begin(), displayBuffer_.end(), '\0');
  std::copy(text.begin(), text.end(), displayBuffer_.begin());
  return displayBuffer_.data();
}
