/*
 * Gathers the text plug-ins send into one process-wide record, a bounded queue beside a running
 * total. A caller takes the total as a mark before a plug-in call and hands it back afterwards,
 * which selects the messages that arrived in between. Those are split into lines and searched for
 * an error to quote in the failure text.
 */
#include "host/core/plugin/PluginLog.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <set>
#include <sstream>

#include "platform/Platform.h"

namespace fxhost {
namespace {

constexpr std::size_t kKept = 64;

// Plug-ins are called on the host's one GL thread only.
struct Log {
  std::deque<std::string> latest;
  std::size_t count = 0;  // every message so far
  bool onlyOnce = false;
  std::set<std::string> printed;  // with onlyOnce
};

Log& TheLog() {
  static Log log;
  return log;
}

// Lower-cases its own copy, so "ERROR:" matches while the caller still returns the line as the
// plug-in wrote it.
bool ReportsError(std::string line) {
  std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return std::tolower(c); });
  return line.find("error") != std::string::npos;
}

}  // namespace

void FF_STDCALL PluginLogCallback(const char* text) {
  const std::string message = text ? text : "(null)";
  Log& log = TheLog();
  if (!log.onlyOnce || log.printed.insert(message).second) platform::WriteLog("[plug-in] " + message);
  log.latest.push_back(message);
  if (log.latest.size() > kKept) log.latest.pop_front();
  ++log.count;
}

void PrintEachPluginMessageOnce() { TheLog().onlyOnce = true; }

std::size_t PluginLogMark() { return TheLog().count; }

std::vector<std::string> PluginMessagesSince(std::size_t mark) {
  const Log& log = TheLog();
  // With count 100 and 64 kept, mark 90 gives 10 messages and mark 0 gives the 64 still held. A
  // mark above the count gives none, where a plain unsigned subtraction would wrap.
  const std::size_t wanted = std::min(log.count - std::min(mark, log.count), log.latest.size());
  return std::vector<std::string>(log.latest.end() - static_cast<std::ptrdiff_t>(wanted), log.latest.end());
}

std::string FirstPluginErrorSince(std::size_t mark) {
  for (const std::string& message : PluginMessagesSince(mark)) {
    std::istringstream lines(message);
    for (std::string line; std::getline(lines, line);)
      if (ReportsError(line)) return line;
  }
  return {};
}

std::string CallFailedSince(const std::string& call, std::size_t mark) {
  const std::string cause = FirstPluginErrorSince(mark);
  return call + " failed" + (cause.empty() ? "" : ": " + cause);
}

}  // namespace fxhost
