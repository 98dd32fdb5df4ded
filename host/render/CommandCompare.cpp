// fxhost compare: how far two renders of the same frame are apart, e.g. the Windows
// build's frame against the Linux build's. Pixels are compared premultiplied, as the
// plug-in made them: the straight alpha in the files magnifies a 1-step difference
// in a nearly transparent pixel.
//
// Two GL drivers never agree to the step: a pixel at a shard's edge falls inside
// on one and outside on the other, colours round apart by a few steps. Across
// drivers the structural similarity judges, at least 0.99. Flintgale's golden clip
// on zink against llvmpipe stays above 0.995 in every frame; a shard layer shifted
// by two pixels, shard colours 36 degrees round the hue circle, the debris
// material missing or the volume look missing each bring frames below 0.98.

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "host/Commands.h"
#include "host/core/base/HostError.h"
#include "host/core/media/ImageIO.h"
#include "host/core/media/StructuralSimilarity.h"

namespace fxhost {

int CommandCompare(const Options& options) {
  options.RequireKnown({"tolerance", "across-drivers"});
  const std::string& pathA = options.Positional()[1];
  const std::string& pathB = options.Positional()[2];
  const double tolerance = ParseNumber(options.Value("tolerance").value_or("0"));
  const Image a = ReadPng(pathA);
  const Image b = ReadPng(pathB);
  if (a.width != b.width || a.height != b.height) throw HostError(pathA + " and " + pathB + " differ in size");

  int maxDifference = 0;
  std::size_t differing = 0, beyondTolerance = 0;
  for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
    int pixel = 0;
    for (std::size_t c = 0; c < 4; ++c) pixel = std::max(pixel, std::abs(a.rgba[i + c] - b.rgba[i + c]));
    maxDifference = std::max(maxDifference, pixel);
    differing += pixel != 0;
    beyondTolerance += pixel > tolerance;
  }
  const double similarity = StructuralSimilarity(a, b);
  std::cout << pathB << ": max difference " << maxDifference << "/255, " << differing << " of "
            << a.rgba.size() / 4 << " pixels differ";
  if (options.Value("tolerance")) std::cout << ", " << beyondTolerance << " by more than " << tolerance << "/255";
  std::cout << ", structural similarity " << similarity << "\n";
  constexpr double kLeastSimilarityAcrossDrivers = 0.99;
  if (options.Flag("across-drivers")) return similarity >= kLeastSimilarityAcrossDrivers ? 0 : 1;
  return maxDifference <= tolerance ? 0 : 1;
}

}  // namespace fxhost
