/*
 * Polls a file's stamp at most five times a second and reports a change once two looks in a row
 * agree on a stamp other than the one last reported.
 */
#include "host/live/FileWatch.h"

#include <system_error>

namespace fxhost {
namespace {

constexpr double kLookInterval = 0.2;  // seconds

}  // namespace

FileWatch::FileWatch(const std::string& path) : path_(path), loaded_(Look()), last_(loaded_) {}

FileWatch::Stamp FileWatch::Look() const {
  std::error_code error;
  Stamp stamp;
  stamp.time = std::filesystem::last_write_time(path_, error);
  if (error) return {};
  stamp.size = std::filesystem::file_size(path_, error);
  if (error) return {};
  stamp.exists = true;
  return stamp;
}

bool FileWatch::Changed(double now) {
  if (now < nextLook_) return false;
  nextLook_ = now + kLookInterval;
  const Stamp stamp = Look();
  // Looks that give A, B, B return false, false, true; a file that is gone settles as well but is
  // not reported.
  const bool settled = stamp == last_;
  if (!settled) lastChange_ = now;
  last_ = stamp;
  if (!settled || !stamp.exists || stamp == loaded_) return false;
  loaded_ = stamp;
  return true;
}

}  // namespace fxhost
