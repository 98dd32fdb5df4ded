/*
 * Scores two pictures by turning each channel into five planes (both pictures' values, their
 * squares and their product) and averaging each plane with WindowMeans. Variances and covariance
 * follow from those means. The score is the plain mean of the resulting ratio over the windows of
 * all four channels.
 */
#include "host/core/media/StructuralSimilarity.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "host/core/base/HostError.h"

namespace fxhost {
namespace {

constexpr int kRadius = 5;  // an 11 x 11 window
constexpr double kSigma = 1.5;
// The constants that keep the ratios stable where means and contrasts are near 0.
constexpr double kC1 = (0.01 * 255) * (0.01 * 255);
constexpr double kC2 = (0.03 * 255) * (0.03 * 255);

// Divided by their sum so that the weights add up to 1, which the variance formula below depends
// on. At i = 5 the raw weight is exp(-25 / 4.5), about 0.004 of the centre's, so little is lost by
// ending there.
std::array<double, 2 * kRadius + 1> GaussianWeights() {
  std::array<double, 2 * kRadius + 1> weights{};
  double sum = 0.0;
  for (int i = -kRadius; i <= kRadius; ++i) sum += weights[i + kRadius] = std::exp(-i * i / (2 * kSigma * kSigma));
  for (double& weight : weights) weight /= sum;
  return weights;
}

// The Gaussian-weighted mean of `plane` (width x height) in every window that lies
// inside it: (width - 10) x (height - 10) values, filtered rows first, then columns.
std::vector<double> WindowMeans(const std::vector<double>& plane, int width, int height) {
  static const auto weights = GaussianWeights();
  const int innerWidth = width - 2 * kRadius, innerHeight = height - 2 * kRadius;
  std::vector<double> rows(static_cast<std::size_t>(innerWidth) * height);
  // The row pass covers the full height, not just innerHeight rows, because the column pass reads
  // up to 10 rows beyond y.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < innerWidth; ++x) {
      double sum = 0.0;
      for (int i = 0; i <= 2 * kRadius; ++i) sum += weights[i] * plane[static_cast<std::size_t>(y) * width + x + i];
      rows[static_cast<std::size_t>(y) * innerWidth + x] = sum;
    }
  std::vector<double> means(static_cast<std::size_t>(innerWidth) * innerHeight);
  for (int y = 0; y < innerHeight; ++y)
    for (int x = 0; x < innerWidth; ++x) {
      double sum = 0.0;
      for (int i = 0; i <= 2 * kRadius; ++i) sum += weights[i] * rows[static_cast<std::size_t>(y + i) * innerWidth + x];
      means[static_cast<std::size_t>(y) * innerWidth + x] = sum;
    }
  return means;
}

}  // namespace

double StructuralSimilarity(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height) throw HostError("pictures of different sizes");
  // With 10 columns or rows there is no window at all, and the final division would be by 0.
  if (a.width <= 2 * kRadius || a.height <= 2 * kRadius) throw HostError("pictures too small to compare");
  const std::size_t pixels = static_cast<std::size_t>(a.width) * a.height;
  std::vector<double> x(pixels), y(pixels), xx(pixels), yy(pixels), xy(pixels);
  double total = 0.0;
  std::size_t windows = 0;
  // Alpha counts like a colour: when both pictures are opaque it scores 1 and lifts colours at 0.6
  // to (3 * 0.6 + 1) / 4 = 0.7.
  for (std::size_t channel = 0; channel < 4; ++channel) {
    for (std::size_t p = 0; p < pixels; ++p) {
      x[p] = a.rgba[p * 4 + channel];
      y[p] = b.rgba[p * 4 + channel];
      xx[p] = x[p] * x[p];
      yy[p] = y[p] * y[p];
      xy[p] = x[p] * y[p];
    }
    const std::vector<double> meanX = WindowMeans(x, a.width, a.height), meanY = WindowMeans(y, a.width, a.height);
    const std::vector<double> meanXX = WindowMeans(xx, a.width, a.height), meanYY = WindowMeans(yy, a.width, a.height);
    const std::vector<double> meanXY = WindowMeans(xy, a.width, a.height);
    for (std::size_t w = 0; w < meanX.size(); ++w) {
      const double mx = meanX[w], my = meanY[w];
      const double varianceX = meanXX[w] - mx * mx, varianceY = meanYY[w] - my * my;
      const double covariance = meanXY[w] - mx * my;
      // Equal windows make both products the same, so the ratio is 1; flat 0 against flat 255
      // gives 6.5025 / (65025 + 6.5025), about 0.0001.
      total += (2 * mx * my + kC1) * (2 * covariance + kC2) /
               ((mx * mx + my * my + kC1) * (varianceX + varianceY + kC2));
    }
    windows += meanX.size();
  }
  return total / static_cast<double>(windows);
}

}  // namespace fxhost
