#pragma once
// Leaves nothing behind of a render that does not finish: the files it wrote and the
// folders it made go again unless the render keeps them.

#include <filesystem>
#include <vector>

namespace fxhost {

class OutputGuard {
 public:
  OutputGuard() = default;
  ~OutputGuard();
  OutputGuard(const OutputGuard&) = delete;
  OutputGuard& operator=(const OutputGuard&) = delete;

  // Creates `folder` and its missing parents. Throws HostError when it cannot.
  void MakeFolder(const std::filesystem::path& folder);
  // `file` is the render's own from now on.
  void Claim(const std::filesystem::path& file);
  // The render finished: everything stays.
  void Keep() { kept_ = true; }

 private:
  std::vector<std::filesystem::path> files_;
  std::filesystem::path madeFolder_;  // the outermost folder created, if any
  bool kept_ = false;
};

}  // namespace fxhost
