/*
 * Copies text across the host boundary: name and version strings coming in, display text going out
 * through a buffer the instance owns.
 */
#include "ffgl/CFFGLPlugin.h"

#include <algorithm>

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
  if (displayBuffer_.size() < text.size() + 1) displayBuffer_.resize(text.size() + 1);
  // Clearing the whole buffer first removes the tail of a longer earlier text and supplies the
  // terminating NUL.
  std::fill(displayBuffer_.begin(), displayBuffer_.end(), '\0');
  std::copy(text.begin(), text.end(), displayBuffer_.begin());
  return displayBuffer_.data();
}
