#pragma once
// Notices that a file was written: its time and size are looked at a few times a
// second, and a change counts once they have held still for one look, so a build
// still being written is not loaded half-way.

#include <cstdint>
#include <filesystem>
#include <string>

namespace fxhost {

class FileWatch {
 public:
  explicit FileWatch(const std::string& path);

  // True once per finished change, `now` in seconds on a monotonic clock.
  bool Changed(double now);
  // When a look last found the file other than at the look before (-1: never).
  double LastChange() const { return lastChange_; }

 private:
  struct Stamp {
    std::filesystem::file_time_type time{};
    std::uintmax_t size = 0;
    bool exists = false;
    bool operator==(const Stamp&) const = default;
  };
  Stamp Look() const;

  std::filesystem::path path_;
  Stamp loaded_, last_;
  double nextLook_ = 0;
  double lastChange_ = -1;
};

}  // namespace fxhost
