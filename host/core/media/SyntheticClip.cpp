/*
 * Draws each frame from scratch: Performer turns the time into a list of capsules and ellipses,
 * and SyntheticFrame composites them pixel by pixel, in list order, over nothing or over the
 * checkerboard. For each pixel a Shape measures the distance to its outline, which gives the
 * coverage, and the coordinates that Shade needs for the colour. No state is kept between frames,
 * so they can be asked for in any order.
 */
#include "host/core/media/SyntheticClip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace fxhost {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kFps = 60.0;
constexpr double kEdge = 2.5;  // width of the soft alpha edge, pixels

struct Vec {
  double x, y;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }

using Colour = std::array<double, 3>;

enum class Pattern { Gradient, Stripes, Face };

// A capsule (segment a-b, radius) or, for the head and torso, an ellipse (centre a,
// semi-axes b). Sample() gives the signed distance and the local (along, across)
// coordinates the surface pattern is drawn with.
struct Shape {
  bool ellipse;
  // For an ellipse b holds two half lengths and is not a point, so code for both kinds must look
  // at `ellipse` before it uses b; radius is not read then.
  Vec a, b;
  double radius;
  Colour colour;
  Pattern pattern;

  struct Sample {
    double distance, along, across;
  };

  Sample At(Vec p) const {
    if (ellipse) {
      const Vec q{(p.x - a.x) / b.x, (p.y - a.y) / b.y};
      // k is 1 on the outline, so (k - 1) times the shorter half axis stands in for the distance:
      // exact along that axis, too small in size along the longer one.
      const double k = std::sqrt(Dot(q, q));
      return {(k - 1.0) * std::min(b.x, b.y), 0.5 + 0.5 * q.y, q.x};
    }
    const Vec ab = b - a, ap = p - a;
    // h is the place of the nearest point on the segment, 0 at a and 1 at b; clamping it rounds
    // the ends. The 1e-9 keeps a segment of no length from dividing by 0.
    const double h = std::clamp(Dot(ap, ab) / std::max(Dot(ab, ab), 1e-9), 0.0, 1.0);
    const Vec off = ap - ab * h;
    // The sign of the cross product tells the two sides of the segment apart, so `across` runs
    // from -1 to 1 between the outlines.
    const double side = ab.x * ap.y - ab.y * ap.x >= 0 ? 1.0 : -1.0;
    const double d = std::sqrt(Dot(off, off));
    return {d - radius, h, side * d / radius};
  }

  double Reach() const { return (ellipse ? std::max(b.x, b.y) : radius) + kEdge; }
  double MinX() const { return std::min(a.x, ellipse ? a.x : b.x) - Reach(); }
  double MaxX() const { return std::max(a.x, ellipse ? a.x : b.x) + Reach(); }
  double MinY() const { return std::min(a.y, ellipse ? a.y : b.y) - Reach(); }
  double MaxY() const { return std::max(a.y, ellipse ? a.y : b.y) + Reach(); }

  Colour Shade(const Sample& s) const {
    // Brightest on the axis and 0.72 at the outline; the max holds 0.72 in the soft edge, where
    // `across` goes beyond 1.
    const double round = 0.72 + 0.28 * std::max(0.0, 1.0 - s.across * s.across);
    double luma = round;
    switch (pattern) {
      case Pattern::Gradient: luma *= 0.75 + 0.25 * s.along; break;
      case Pattern::Stripes: luma *= 0.7 + 0.3 * (0.5 + 0.5 * std::sin(s.along * 2.0 * kPi * 5.0)); break;
      case Pattern::Face: {
        // Two dark eyes in an otherwise bright face.
        const double eyeY = s.along - 0.62;
        const double eyeX = std::abs(s.across) - 0.38;
        if (eyeX * eyeX + eyeY * eyeY < 0.012) luma = 0.15;
        break;
      }
    }
    return {colour[0] * luma, colour[1] * luma, colour[2] * luma};
  }
};

double Smoothstep(double e0, double e1, double x) {
  const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

// 0 -> 1 -> 0 over one period.
double Triangle(double x) { return 1.0 - std::abs(2.0 * (x - std::floor(x)) - 1.0); }

// Angle 0 hangs straight down. `facing` and `swingScale` act on the sideways part alone, so a
// swung limb is drawn shorter when swingScale is below 1.
Vec Limb(Vec from, double angleFromDown, double length, double facing, double swingScale) {
  return from + Vec{std::sin(angleFromDown) * facing * swingScale, -std::cos(angleFromDown)} * length;
}

Colour Dim(const Colour& c, double f) { return {c[0] * f, c[1] * f, c[2] * f}; }

// The performer's pose at time t, as shapes in painting order (far side first).
std::vector<Shape> Performer(double t, int width, int height) {
  const double phase = 2.0 * kPi * t;  // one walk cycle per second
  const double S = 0.76 * height;      // body height
  const double ground = 0.1 * height;
  const double trip = t / 4.0;         // across and back every 4 s
  // Stays between 0.22 and 0.78 of the width: at t = 1 the trip is 0.25, Triangle gives 0.5 and
  // the figure is in the middle. `facing` flips where Triangle turns round, so the figure looks
  // the way it walks.
  const double cx = width * (0.22 + 0.56 * Triangle(trip));
  const double facing = (trip - std::floor(trip)) < 0.5 ? 1.0 : -1.0;
  const double turn = 0.35 * kPi * std::sin(2.0 * kPi * t / 2.5);
  // The turn stays within 0.35 pi, so the cosine never falls below about 0.45 and the body is
  // never flat or mirrored.
  const double widthScale = std::cos(turn);
  const double swingScale = 0.6 + 0.4 * std::abs(std::sin(turn));
  // Twice the phase, since the body rises and sinks once for each of the two steps in a cycle.
  const double bob = 0.012 * S * std::cos(2.0 * phase);
  // The arms go up in the first of every two seconds and rest in the second; squaring makes the
  // start smooth.
  const double raise = std::pow(std::max(0.0, std::sin(2.0 * kPi * t / 2.0)), 2.0);

  const Vec hip{cx, ground + 0.47 * S + bob};
  const Vec neck = hip + Vec{0.03 * S * facing, 0.30 * S};

  const Colour skin{1.0, 0.88, 0.74}, shirt{0.85, 0.15, 0.2};
  const Colour upperArm{0.95, 0.55, 0.1}, foreArm{0.98, 0.85, 0.2};
  const Colour thigh{0.15, 0.3, 0.85}, shin{0.1, 0.7, 0.75};

  auto leg = [&](double side, std::vector<Shape>& out) {
    const double legPhase = phase + (side > 0 ? 0.0 : kPi);
    const double swing = 0.5 * std::sin(legPhase);
    // Never negative, so the knee bends one way only.
    const double bend = 0.8 * std::max(0.0, std::sin(legPhase + kPi / 2.0));
    const double depth = side > 0 ? 1.0 : 0.72;
    const Vec joint = hip + Vec{side * 0.06 * S * widthScale, -0.02 * S};
    const Vec knee = Limb(joint, swing, 0.24 * S, facing, swingScale);
    const Vec foot = Limb(knee, swing - bend, 0.23 * S, facing, swingScale);
    out.push_back({false, joint, knee, 0.045 * S, Dim(thigh, depth), Pattern::Gradient});
    out.push_back({false, knee, foot, 0.035 * S, Dim(shin, depth), Pattern::Gradient});
  };
  auto arm = [&](double side, std::vector<Shape>& out) {
    const double armPhase = phase + (side > 0 ? kPi : 0.0);
    const double upper = 0.55 * std::sin(armPhase) + raise * (side > 0 ? 2.2 : 1.4);
    // At least 0.4 beyond the upper arm, so the elbow neither straightens nor bends back.
    const double lower = upper + 0.4 + 0.25 * (1.0 + std::sin(armPhase + side));
    const double depth = side > 0 ? 1.0 : 0.72;
    const Vec shoulder = neck + Vec{side * 0.12 * S * widthScale, -0.03 * S};
    const Vec elbow = Limb(shoulder, upper, 0.15 * S, facing, swingScale);
    const Vec hand = Limb(elbow, lower, 0.14 * S, facing, swingScale);
    out.push_back({false, shoulder, elbow, 0.03 * S, Dim(upperArm, depth), Pattern::Gradient});
    out.push_back({false, elbow, hand, 0.026 * S, Dim(foreArm, depth), Pattern::Gradient});
  };

  std::vector<Shape> shapes;
  leg(-1.0, shapes);
  arm(-1.0, shapes);
  shapes.push_back({true, (hip + neck) * 0.5, {0.02 * S + 0.10 * S * widthScale, 0.17 * S}, 0, shirt,
                    Pattern::Stripes});
  shapes.push_back({true, neck + Vec{0.0, 0.11 * S}, {0.065 * S * (0.8 + 0.2 * widthScale), 0.08 * S}, 0,
                    skin, Pattern::Face});
  leg(1.0, shapes);
  arm(1.0, shapes);
  return shapes;
}

// A cool vertical gradient under a checkerboard that drifts half a pixel per frame.
Colour Background(int x, int y, int frameIndex, int height) {
  const double drift = 0.5 * frameIndex;
  // The drift crosses one 40-pixel cell in 80 frames, so the pattern repeats after 160.
  const int cell = static_cast<int>(std::floor((x + drift) / 40.0)) + y / 40;
  const double check = (cell & 1) ? 0.82 : 1.0;
  const double v = static_cast<double>(y) / std::max(1, height - 1);
  return {check * (0.18 + 0.27 * v), check * (0.20 + 0.30 * v), check * (0.28 + 0.32 * v)};
}

std::uint8_t ToByte(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

}  // namespace

Image SyntheticFrame(int frameIndex, int width, int height, bool opaque) {
  Image image(width, height);
  const std::vector<Shape> shapes = Performer(frameIndex / kFps, width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Vec p{x + 0.5, y + 0.5};
      double rgb[3] = {0, 0, 0}, alpha = 0;  // premultiplied
      if (opaque) {
        const Colour bg = Background(x, y, frameIndex, height);
        std::copy(bg.begin(), bg.end(), rgb);
        alpha = 1.0;
      }
      for (const Shape& shape : shapes) {
        if (p.x < shape.MinX() || p.x > shape.MaxX() || p.y < shape.MinY() || p.y > shape.MaxY()) continue;
        const Shape::Sample s = shape.At(p);
        // The edges are given in falling order, so the cover is 1 from 1.25 pixels inside, 0.5 on
        // the outline and 0 from 1.25 pixels outside.
        const double cover = Smoothstep(kEdge / 2, -kEdge / 2, s.distance);
        if (cover <= 0) continue;
        const Colour c = shape.Shade(s);
        // Premultiplied "over": a shape with cover 0.5 on an empty pixel stores half its colour
        // and alpha 0.5, while on an opaque background alpha stays 1.
        for (int i = 0; i < 3; ++i) rgb[i] = c[static_cast<std::size_t>(i)] * cover + rgb[i] * (1.0 - cover);
        alpha = cover + alpha * (1.0 - cover);
      }
      std::uint8_t* out = image.Pixel(x, y);
      for (int i = 0; i < 3; ++i) out[i] = ToByte(rgb[i]);
      out[3] = ToByte(alpha);
    }
  }
  return image;
}

}  // namespace fxhost
