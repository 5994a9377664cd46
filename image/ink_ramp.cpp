#include "image/ink_ramp.h"

#include <algorithm>
#include <cmath>

namespace cutimage {
namespace {

// An entry lies on the line when its distance from it is at most this part of the
// line's length: the greys of a grey palette do, a red between black and white
// does not.
constexpr double kOffLineTolerance = 0.125;

struct Colour {
  double red, green, blue;
};

Colour ColourOf(const Palette16& palette, int entry) {
  return {double(palette.Red(entry)), double(palette.Green(entry)), double(palette.Blue(entry))};
}

double Dot(const Colour& a, const Colour& b) { return a.red * b.red + a.green * b.green + a.blue * b.blue; }
Colour Minus(const Colour& a, const Colour& b) { return {a.red - b.red, a.green - b.green, a.blue - b.blue}; }

// Rec. 601 weights: how light a colour looks.
double GreyLevel(const Colour& colour) { return 0.299 * colour.red + 0.587 * colour.green + 0.114 * colour.blue; }

struct RampPoint {
  int entry;
  double along;  // 0 at the background, 1 at the ink
};

// The entries of 1 to lastEntry, but for the two ends, whose colours lie on the
// line from background to ink and strictly between them, ordered from the
// background; of entries with one colour the lowest.
std::vector<RampPoint> EntriesBetween(const Palette16& palette, int lastEntry, int background, int ink) {
  const Colour start = ColourOf(palette, background);
  const Colour line = Minus(ColourOf(palette, ink), start);
  const double length2 = Dot(line, line);
  std::vector<RampPoint> points;
  if (length2 == 0) return points;
  for (int entry = 1; entry <= lastEntry; ++entry) {
    if (entry == background || entry == ink) continue;
    const Colour offset = Minus(ColourOf(palette, entry), start);
    const double along = Dot(offset, line) / length2;
    const double distance2 = Dot(offset, offset) - along * along * length2;
    if (along <= 0 || along >= 1 || distance2 > kOffLineTolerance * kOffLineTolerance * length2) continue;
    const bool sameColour = std::any_of(points.begin(), points.end(),
                                        [&](const RampPoint& point) { return point.along == along; });
    if (!sameColour) points.push_back({entry, along});
  }
  std::stable_sort(points.begin(), points.end(),
                   [](const RampPoint& a, const RampPoint& b) { return a.along < b.along; });
  return points;
}

}  // namespace

int DefaultInkEntry(const Palette16& palette, int lastEntry) {
  const double background = GreyLevel(ColourOf(palette, 0));
  int ink = lastEntry;
  double farthest = -1;
  for (int entry = lastEntry; entry >= 1; --entry) {
    const double distance = std::abs(GreyLevel(ColourOf(palette, entry)) - background);
    if (distance > farthest) {
      farthest = distance;
      ink = entry;
    }
  }
  return ink;
}

InkRamp MakeInkRamp(const Palette16& palette, int bits, int background, int ink) {
  const int lastLevel = (1 << bits) - 1;
  InkRamp ramp;
  ramp.background = background;
  ramp.ink = ink;
  ramp.lastLevel = lastLevel;
  if (palette.SameColour(background, ink)) {
    // No line to order along: each level keeps its number, as before there was a palette.
    for (int level = 0; level <= lastLevel; ++level) ramp.entryOfLevel[level] = static_cast<uint8_t>(level);
    ramp.entryOfLevel[lastLevel] = static_cast<uint8_t>(ink);
    return ramp;
  }
  std::vector<RampPoint> points = EntriesBetween(palette, lastLevel, background, ink);
  for (const RampPoint& point : points) ramp.edges.push_back(point.entry);
  points.insert(points.begin(), {background, 0.0});
  points.push_back({ink, 1.0});
  for (int level = 0; level <= lastLevel; ++level) {
    const double coverage = double(level) / lastLevel;
    const RampPoint* nearest = &points.front();
    for (const RampPoint& point : points) {
      if (std::abs(point.along - coverage) < std::abs(nearest->along - coverage)) nearest = &point;
    }
    ramp.entryOfLevel[level] = static_cast<uint8_t>(nearest->entry);
  }
  return ramp;
}

}  // namespace cutimage
