#pragma once
// A path in the temporary folder that no other test process uses: two checkouts (or
// two builds of one) may run the same suite at once, and a fixed name would have
// one run delete or overwrite the other's files.

#include <filesystem>
#include <random>
#include <string>

namespace fxtest {

inline std::filesystem::path UniqueTempPath(const std::string& stem) {
  static const std::string run = std::to_string(std::random_device{}());
  return std::filesystem::temp_directory_path() / (stem + "_" + run);
}

}  // namespace fxtest
