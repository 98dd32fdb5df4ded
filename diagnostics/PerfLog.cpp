#include "diagnostics/PerfLog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "diagnostics/SettingsFolders.h"
#include "ffgl/CFFGLPluginInfo.h"
#include "ffgl/ffglex/GlNames.h"
#include "platform/Platform.h"

namespace diagnostics {
namespace {

constexpr double kCheckInterval = 3.0;  // seconds between looks at FX_PERF and the markers
constexpr double kLineInterval = 5.0;   // seconds between log lines

// The 16-character name field of the plug-in's information record, which is not
// NUL-terminated; empty when the library registered none.
std::string PluginName() {
  const CFFGLPluginInfo* info = CFFGLPluginInfo::Registered();
  if (!info) return std::string();
  const char* name = info->GetPluginInfo()->PluginName;
  const void* end = std::memchr(name, '\0', sizeof info->GetPluginInfo()->PluginName);
  return std::string(name, end ? static_cast<const char*>(end) : name + sizeof info->GetPluginInfo()->PluginName);
}

std::string LocalDateTime() {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  char text[32] = "";
  if (local) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", local);
  return text;
}

}  // namespace

PerfLog::PerfLog(Clock clock) : clock_(clock) {}

void PerfLog::CheckSwitch(double now) {
  nextCheck_ = now + kCheckInterval;
  const bool variableSet = platform::GetEnv("FX_PERF").has_value();
  const std::vector<std::string>& candidates = SettingsFolderCandidates();
  logFolder_.clear();
  for (const std::string& folder : candidates) {
    if (platform::PathExists(folder + "perf_on")) {
      logFolder_ = folder;
      break;
    }
  }
  if (logFolder_.empty() && !variableSet) {
    enabled_ = false;
    return;
  }
  // Switched on by FX_PERF alone: the first candidate, or the current directory
  // when there is none.
  if (logFolder_.empty() && !candidates.empty()) logFolder_ = candidates.front();
  if (!enabled_) RestartWindow(now);
  enabled_ = true;
}

void PerfLog::FrameBegin() {
  const double now = clock_();
  if (now >= nextCheck_) CheckSwitch(now);
  if (!enabled_) return;
  frameStart_ = now;
  if (!queriesMade_) {
    glGenQueries(static_cast<GLsizei>(queries_.size()), queries_.data());
    queriesMade_ = true;
    pending_.fill(false);
    ringPosition_ = 0;
  }
  CollectTimestamps();
  if (!pending_[ringPosition_]) glQueryCounter(queries_[2 * ringPosition_], GL_TIMESTAMP);
}

// Takes every finished pair; pairs still on the GPU wait for a later frame.
void PerfLog::CollectTimestamps() {
  for (int i = 0; i < kPairs; ++i) {
    if (!pending_[i]) continue;
    GLint available = 0;
    glGetQueryObjectiv(queries_[2 * i + 1], GL_QUERY_RESULT_AVAILABLE, &available);
    if (!available) continue;
    GLuint64 begin = 0, end = 0;
    glGetQueryObjectui64v(queries_[2 * i], GL_QUERY_RESULT, &begin);
    glGetQueryObjectui64v(queries_[2 * i + 1], GL_QUERY_RESULT, &end);
    pending_[i] = false;
    if (begin >= end) continue;
    const double ms = static_cast<double>(end - begin) / 1e6;
    gpuTotal_ += ms;
    gpuMax_ = std::max(gpuMax_, ms);
    ++gpuCount_;
  }
}

void PerfLog::FrameEnd(int viewportWidth, int viewportHeight, float renderScale) {
  if (!enabled_) return;
  const double now = clock_();
  // With all four pairs still on the GPU this frame goes without a GPU sample.
  if (!pending_[ringPosition_]) {
    glQueryCounter(queries_[2 * ringPosition_ + 1], GL_TIMESTAMP);
    pending_[ringPosition_] = true;
    ringPosition_ = (ringPosition_ + 1) % kPairs;
  }
  const double cpuMs = (now - frameStart_) * 1000.0;
  ++frameCount_;
  cpuTotal_ += cpuMs;
  cpuMax_ = std::max(cpuMax_, cpuMs);
  if (now < nextLine_) return;
  WriteLine(now, viewportWidth, viewportHeight, renderScale);
  RestartWindow(now);
}

void PerfLog::WriteLine(double now, int viewportWidth, int viewportHeight, float renderScale) const {
  // Opening fails when the folder does not exist (it is never created) or cannot
  // be written; that line is lost and measuring goes on.
  std::FILE* file = platform::OpenFile(logFolder_ + "perf.log", "ab");
  if (!file) return;
  std::fprintf(file, "%s  %-16s  %5dx%-5d scale %3.0f%%  %5.1f fps  gpu %6.2f ms (max %6.2f)  cpu %5.2f ms (max %5.2f)\n",
               LocalDateTime().c_str(), PluginName().c_str(), viewportWidth, viewportHeight,
               static_cast<double>(renderScale) * 100.0, frameCount_ / std::max(now - windowStart_, 0.001),
               gpuCount_ > 0 ? gpuTotal_ / gpuCount_ : -1.0, gpuMax_, cpuTotal_ / std::max(frameCount_, 1), cpuMax_);
  std::fclose(file);
}

void PerfLog::RestartWindow(double now) {
  frameCount_ = gpuCount_ = 0;
  nextLine_ = now + kLineInterval;
  windowStart_ = now;
  cpuTotal_ = cpuMax_ = gpuTotal_ = gpuMax_ = 0;
}

void PerfLog::ReleaseQueries() {
  if (queriesMade_ && ffglex::GlNamesDeletable()) glDeleteQueries(static_cast<GLsizei>(queries_.size()), queries_.data());
  queries_.fill(0);
  queriesMade_ = false;
  pending_.fill(false);
}

}  // namespace diagnostics
