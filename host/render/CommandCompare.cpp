// fxhost compare: how far two renders of the same frame are apart, e.g. the Windows
// build's frame against the Linux build's. Pixels are compared premultiplied, as the
// plug-in made them: the straight alpha in the files magnifies a 1-step difference
// in a nearly transparent pixel.

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "host/Commands.h"
#include "host/core/base/HostError.h"
#include "host/core/media/ImageIO.h"

namespace fxhost {

int CommandCompare(const Options& options) {
  options.RequireKnown({"tolerance"});
  const std::string& pathA = options.Positional()[1];
  const std::string& pathB = options.Positional()[2];
  const double tolerance = ParseNumber(options.Value("tolerance").value_or("0"));
  const Image a = ReadPng(pathA);
  const Image b = ReadPng(pathB);
  if (a.width != b.width || a.height != b.height) throw HostError(pathA + " and " + pathB + " differ in size");

  int maxDifference = 0;
  std::size_t differing = 0;
  for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
    int pixel = 0;
    for (std::size_t c = 0; c < 4; ++c) pixel = std::max(pixel, std::abs(a.rgba[i + c] - b.rgba[i + c]));
    maxDifference = std::max(maxDifference, pixel);
    differing += pixel != 0;
  }
  std::cout << pathB << ": max difference " << maxDifference << "/255, " << differing << " of "
            << a.rgba.size() / 4 << " pixels differ\n";
  return maxDifference <= tolerance ? 0 : 1;
}

}  // namespace fxhost
