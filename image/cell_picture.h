// A picture made into the pixels of one cell of a sheet: scaled into the cell,
// then each pixel given a palette entry the sheet's bit depth reaches, or left
// transparent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "image/palette.h"
#include "image/rgba_picture.h"
#include "platform/result.h"

namespace cutimage {

enum class PictureScaling {
  None,     // drawn pixel for pixel, centred; a picture larger than the cell is refused
  Fit,      // as large as the cell holds with its aspect kept, centred
  Stretch,  // to the cell's width and height
};

enum class Dithering { None, FloydSteinberg, Atkinson, Bayer4 };

// "none", "floyd-steinberg", "atkinson", "bayer4"; false for another word.
bool ParseDithering(std::string_view word, Dithering& dithering);

// An alpha threshold given in percent as ColourMatching holds it, 0 to 255 (50 % is 128).
constexpr int AlphaOfPercent(int percent) { return (percent * 255 + 99) / 100; }

// Its defaults are place's: alpha below 50 % transparent, lightness threshold 50 %,
// no dithering.
struct ColourMatching {
  int alphaThreshold = AlphaOfPercent(50);  // a pixel of less alpha (0 to 255) is transparent
  int threshold = 50;        // at 1 bit: lightness (0 to 100) from which a pixel takes the lighter entry
  Dithering dithering = Dithering::None;
  bool invert = false;       // red, green and blue turned round before matching
};

inline constexpr int kTransparent = -1;  // a cell pixel that keeps what lies under it

// The picture scaled to a cellWidth x cellHeight picture, transparent around it
// when it does not cover the cell. Shrinking averages the area each cell pixel
// covers (colours weighted by their alpha), so that a line thinner than a pixel
// still shows as a lighter pixel; enlarging repeats pixels. name starts the
// refusal of a picture that --none cannot fit.
Result<RgbaPicture> ScaleIntoCell(const RgbaPicture& picture, int cellWidth, int cellHeight, PictureScaling scaling,
                                  std::string_view name);

// The palette entry of each pixel (rows from the top), or kTransparent where the
// alpha is below the threshold. Entries 0 to 2^bits - 1 are reached; a pixel takes
// the nearest of them in CIELAB (the first of equals), at 1 bit the lighter or the
// darker of entries 0 and 1 by its lightness.
std::vector<int> MatchPalette(const RgbaPicture& picture, const Palette16& palette, int bits,
                              const ColourMatching& matching);

}  // namespace cutimage
