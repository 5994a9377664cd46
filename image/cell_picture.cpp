/*
 * Turns an RGBA picture into the pixels of one sheet cell in two steps. ScaleIntoCell places the
 * picture by the chosen scaling and resamples it with exact integer area weights from Overlaps,
 * one table for the columns and one for the rows. MatchPalette maps each pixel of an RgbaPicture,
 * such as that result, to the palette entry at the least squared CIELAB distance. The CIELAB
 * conversion goes through Root rather than pow or cbrt. Matching can add an offset from a 4 x 4
 * Bayer matrix or pass each pixel's error forward, and pixels below the alpha threshold become
 * kTransparent.
 */
#include "image/cell_picture.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace cutimage {
namespace {

// The rectangle the picture covers in the cell.
struct Placement {
  int x = 0, y = 0, width = 0, height = 0;
};

// w x h shrunk or grown to the largest size inside the cell with its aspect, at least a pixel a side.
Placement FitPlacement(int64_t width, int64_t height, int cellWidth, int cellHeight) {
  Placement placement;
  // Cross-multiplying compares the aspects without division: a picture at least as wide as the
  // cell, relative to its height, fills the width. 300 x 100 into 64 x 48 gives width 64 and
  // height (100 x 64 x 2 + 300) / 600 = 21, the rounded 21.33, placed at y = 13.
  if (width * cellHeight >= height * cellWidth) {
    placement.width = cellWidth;
    placement.height = int(std::max<int64_t>(1, (height * cellWidth * 2 + width) / (width * 2)));
  } else {
    placement.height = cellHeight;
    placement.width = int(std::max<int64_t>(1, (width * cellHeight * 2 + height) / (height * 2)));
  }
  placement.x = (cellWidth - placement.width) / 2;
  placement.y = (cellHeight - placement.height) / 2;
  return placement;
}

// The overlaps of target pixel t's span [t x from, (t + 1) x from) with the source pixels'
// spans [s x to, (s + 1) x to), in units of 1 / to of a source pixel: each source index and its weight.
struct Overlap {
  int64_t source = 0, weight = 0;
};
// Both spans are measured on a common scale of from x to units, so each target's weights sum to
// from. Shrinking 3 to 2, target 0 takes source 0 with weight 2 and source 1 with 1, and target 1
// takes source 1 with 1 and source 2 with 2; enlarging 2 to 4 gives each target one source, so
// pixels repeat.
std::vector<std::vector<Overlap>> Overlaps(int64_t from, int64_t to) {
  std::vector<std::vector<Overlap>> overlaps(static_cast<size_t>(to));
  for (int64_t t = 0; t < to; ++t) {
    const int64_t begin = t * from, end = (t + 1) * from;
    // s starts at the source pixel that holds begin. The bound s < from keeps the last index
    // inside the picture, and zero-width touches are dropped.
    for (int64_t s = begin / to; s * to < end && s < from; ++s) {
      const int64_t weight = std::min(end, (s + 1) * to) - std::max(begin, s * to);
      if (weight > 0) overlaps[size_t(t)].push_back({s, weight});
    }
  }
  return overlaps;
}

// sRGB to CIELAB (D65 white), in additions, multiplications and divisions alone,
// which every platform rounds alike, so that every program picks the same entries
// (the C libraries' pow and cbrt may differ in the last bit).
struct Lab {
  double l = 0, a = 0, b = 0;
};
// The n-th root of value in (0, 2] by Newton's method from 1, a fixed number of steps.
double Root(double value, int n) {
  // The fixed number of steps makes the sequence of operations the same for every input, so the
  // result depends only on value and n.
  double root = 1;
  for (int step = 0; step < 64; ++step) {
    double power = 1;  // root^(n - 1)
    for (int i = 1; i < n; ++i) power *= root;
    // Newton's update for root^n - value: subtract (root^n - value) / (n x root^(n - 1)).
    root -= (power * root - value) / (n * power);
  }
  return root;
}
double Linear(double channel) {
  const double c = channel / 255.0;
  // Dark channels follow the straight segment of the sRGB curve; 255 gives t = 1 and a linear
  // value of 1.
  if (c <= 0.04045) return c / 12.92;
  const double t = (c + 0.055) / 1.055;  // t^2.4 = t^2 x the fifth root of t^2
  return t * t * Root(t * t, 5);
}
// 216 / 24389 is (6 / 29)^3. Below it the curve is the straight line that meets the cube root
// there, so the smallest values never reach Root.
double LabCurve(double t) { return t > 216.0 / 24389.0 ? Root(t, 3) : (24389.0 / 27.0 * t + 16.0) / 116.0; }
Lab ToLab(double red, double green, double blue) {
  const double r = Linear(red), g = Linear(green), b = Linear(blue);
  // Linear sRGB is turned into XYZ with X and Z divided by the D65 white's, so white gives x = y =
  // z = 1 and lightness 100.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  const double fx = LabCurve(x), fy = LabCurve(y), fz = LabCurve(z);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

constexpr std::array<std::array<int, 4>, 4> kBayer4 = {{{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}}};

struct Spread {
  int dx, dy, share;
};
// Floyd and Steinberg's error shares (of 16), Atkinson's (of 8, a quarter of the error lost).
constexpr std::array<Spread, 4> kFloydSteinberg = {{{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}}};
constexpr std::array<Spread, 6> kAtkinson = {{{1, 0, 1}, {2, 0, 1}, {-1, 1, 1}, {0, 1, 1}, {1, 1, 1}, {0, 2, 1}}};

}  // namespace

// On an unknown word, dithering is left as it was.
bool ParseDithering(std::string_view word, Dithering& dithering) {
  if (word == "none") dithering = Dithering::None;
  else if (word == "floyd-steinberg") dithering = Dithering::FloydSteinberg;
  else if (word == "atkinson") dithering = Dithering::Atkinson;
  else if (word == "bayer4") dithering = Dithering::Bayer4;
  else return false;
  return true;
}

Result<RgbaPicture> ScaleIntoCell(const RgbaPicture& picture, int cellWidth, int cellHeight, PictureScaling scaling,
                                  std::string_view name) {
  const int64_t width = picture.width, height = picture.height;
  // An empty picture is refused before any weight table is built or any division by the area is
  // made.
  if (width == 0 || height == 0) return Fail(std::string(name) + ": the picture has no pixels");
  Placement placement;
  switch (scaling) {
    case PictureScaling::None:
      if (width > cellWidth || height > cellHeight) {
        return Fail(std::string(name) + ": a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                    " pixels does not fit a cell of " + std::to_string(cellWidth) + " x " + std::to_string(cellHeight) +
                    "; shrink it with --fit or --stretch");
      }
      // Centring rounds down, so an odd margin leaves its extra pixel on the right or at the
      // bottom.
      placement = {int(cellWidth - width) / 2, int(cellHeight - height) / 2, int(width), int(height)};
      break;
    case PictureScaling::Fit: placement = FitPlacement(width, height, cellWidth, cellHeight); break;
    case PictureScaling::Stretch: placement = {0, 0, cellWidth, cellHeight}; break;
  }
  RgbaPicture cell;
  cell.width = uint32_t(cellWidth);
  cell.height = uint32_t(cellHeight);
  cell.pixels.assign(size_t(cellWidth) * size_t(cellHeight) * 4, 0);
  // Each table is computed once and shared by every target pixel in its column or row.
  const std::vector<std::vector<Overlap>> columns = Overlaps(width, placement.width);
  const std::vector<std::vector<Overlap>> rows = Overlaps(height, placement.height);
  const int64_t area = width * height;  // of a target pixel, in units of the overlaps' product
  for (int ty = 0; ty < placement.height; ++ty) {
    for (int tx = 0; tx < placement.width; ++tx) {
      // Colours weighted by alpha, so that transparent pixels lend no colour.
      int64_t alpha = 0, red = 0, green = 0, blue = 0;
      for (const Overlap& row : rows[size_t(ty)]) {
        const uint8_t* line = picture.pixels.data() + size_t(row.source) * size_t(width) * 4;
        for (const Overlap& column : columns[size_t(tx)]) {
          const uint8_t* pixel = line + size_t(column.source) * 4;
          // Alpha is part of each weight, so red, green and blue become alpha-weighted sums and
          // alpha becomes the sum of weights; a pixel with alpha 0 adds nothing.
          const int64_t weight = row.weight * column.weight * pixel[3];
          red += weight * pixel[0];
          green += weight * pixel[1];
          blue += weight * pixel[2];
          alpha += weight;
        }
      }
      uint8_t* out = cell.pixels.data() + (size_t(placement.y + ty) * size_t(cellWidth) + size_t(placement.x + tx)) * 4;
      // A target with no alpha keeps the zeros the cell was filled with, transparent black, as
      // does every pixel outside the placement.
      if (alpha == 0) continue;
      // (v x 2 + d) / (d x 2) is v / d rounded half up. Colours are divided by the alpha sum, and
      // alpha by the area, which gives the mean alpha.
      out[0] = uint8_t((red * 2 + alpha) / (alpha * 2));
      out[1] = uint8_t((green * 2 + alpha) / (alpha * 2));
      out[2] = uint8_t((blue * 2 + alpha) / (alpha * 2));
      out[3] = uint8_t((alpha * 2 + area) / (area * 2));
    }
  }
  return cell;
}

std::vector<int> MatchPalette(const RgbaPicture& picture, const Palette16& palette, int bits,
                              const ColourMatching& matching) {
  const int entries = std::min(kPaletteEntries, 1 << bits);
  std::vector<Lab> labs;
  for (int entry = 0; entry < entries; ++entry) {
    labs.push_back(ToLab(palette.Red(entry), palette.Green(entry), palette.Blue(entry)));
  }
  // At 1 bit only entries 0 and 1 count; lighter is whichever has the greater lightness, and entry
  // 1 on a tie.
  const int lighter = labs[1].l >= labs[0].l ? 1 : 0;
  const auto nearest = [&](double red, double green, double blue) {
    const Lab lab = ToLab(red, green, blue);
    if (bits == 1) return lab.l >= matching.threshold ? lighter : 1 - lighter;
    int best = 0;
    double bestDistance = 0;
    for (int entry = 0; entry < entries; ++entry) {
      const double dl = lab.l - labs[size_t(entry)].l, da = lab.a - labs[size_t(entry)].a,
                   db = lab.b - labs[size_t(entry)].b;
      const double distance = dl * dl + da * da + db * db;
      if (entry == 0 || distance < bestDistance) best = entry, bestDistance = distance;
    }
    return best;
  };
  const size_t width = picture.width, height = picture.height;
  // The working copy is in doubles because diffused error builds up in pixels not yet visited and
  // can take them outside 0 to 255 until they are clamped.
  std::vector<std::array<double, 3>> colours(width * height);
  for (size_t i = 0; i < colours.size(); ++i) {
    for (size_t c = 0; c < 3; ++c) {
      const double value = picture.pixels[i * 4 + c];
      // Inversion comes before any dithering, so offsets and error apply to the inverted colour.
      colours[i][c] = matching.invert ? 255.0 - value : value;
    }
  }
  std::vector<int> entriesOf(width * height, kTransparent);
  // This is the gap between grey levels if the entries were spaced evenly, 17 for 16 entries and
  // 255 at 1 bit, and it scales the Bayer offsets.
  const double spread = 255.0 / double(entries - 1);
  for (size_t y = 0; y < height; ++y) {
    for (size_t x = 0; x < width; ++x) {
      const size_t i = y * width + x;
      // A transparent pixel keeps kTransparent and passes no error on, so any error diffused into
      // it is dropped.
      if (picture.pixels[i * 4 + 3] < matching.alphaThreshold) continue;
      std::array<double, 3> colour = colours[i];
      for (double& channel : colour) channel = std::clamp(channel, 0.0, 255.0);
      if (matching.dithering == Dithering::Bayer4) {
        // Matrix value 0 gives -0.46875 and 15 gives 0.46875, so with 16 entries a channel moves
        // by at most about 8.
        const double offset = (kBayer4[y % 4][x % 4] + 0.5) / 16.0 - 0.5;
        for (double& channel : colour) channel = std::clamp(channel + offset * spread, 0.0, 255.0);
      }
      const int entry = nearest(colour[0], colour[1], colour[2]);
      entriesOf[i] = entry;
      if (matching.dithering != Dithering::FloydSteinberg && matching.dithering != Dithering::Atkinson) continue;
      // The error is measured from the clamped colour, so whatever lay outside 0 to 255 is not
      // passed on.
      const std::array<double, 3> error = {colour[0] - palette.Red(entry), colour[1] - palette.Green(entry),
                                           colour[2] - palette.Blue(entry)};
      const auto pass = [&](int dx, int dy, double share) {
        const int64_t tx = int64_t(x) + dx, ty = int64_t(y) + dy;
        // Every spread points right or down, to pixels this row-major walk has not yet matched, so
        // only the side and bottom edges need testing.
        if (tx < 0 || tx >= int64_t(width) || ty >= int64_t(height)) return;
        std::array<double, 3>& target = colours[size_t(ty) * width + size_t(tx)];
        for (size_t c = 0; c < 3; ++c) target[c] += error[c] * share;
      };
      if (matching.dithering == Dithering::FloydSteinberg) {
        // Floyd and Steinberg's shares sum to 16, so all of the error is passed on.
        for (const Spread& s : kFloydSteinberg) pass(s.dx, s.dy, s.share / 16.0);
      } else {
        for (const Spread& s : kAtkinson) pass(s.dx, s.dy, s.share / 8.0);
      }
    }
  }
  return entriesOf;
}

}  // namespace cutimage
