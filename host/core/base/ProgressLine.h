#pragma once
// "frame k of N, frames per second, time left" on one line of standard error, for a
// render that takes more than a moment; nothing when standard error is not a terminal.

#include <cstddef>
#include <optional>

namespace fxhost {

class ProgressLine {
 public:
  // `total` when the number of frames is known or estimated.
  explicit ProgressLine(std::optional<int> total);
  ~ProgressLine();  // clears the line
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // `done` frames are finished.
  void Update(int done);

 private:
  bool shown_;
  std::optional<int> total_;
  double start_, lastDrawn_ = 0;
  std::size_t width_ = 0;  // of the line last drawn
};

}  // namespace fxhost
