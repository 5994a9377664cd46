// Pictures made into a cell's palette entries: scaling into the cell, the
// transparent pixels, the nearest entry the bit depth reaches, the 1-bit threshold,
// inverting and dithering, each against the cell's expected pixels.
#include "image/cell_picture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "image/bmp_picture.h"
#include "image/palette.h"

namespace cutimage {
namespace {

struct Rgba {
  uint8_t red, green, blue, alpha;
};

RgbaPicture Picture(uint32_t width, uint32_t height, const std::function<Rgba(int x, int y)>& at) {
  RgbaPicture picture;
  picture.width = width;
  picture.height = height;
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const Rgba pixel = at(int(x), int(y));
      picture.pixels.insert(picture.pixels.end(), {pixel.red, pixel.green, pixel.blue, pixel.alpha});
    }
  }
  return picture;
}

// A red disc of radius 3 on transparent, its rim half covered (alpha 160 and 90).
RgbaPicture RedDisc() {
  return Picture(8, 8, [](int x, int y) {
    const double d = (x - 3.5) * (x - 3.5) + (y - 3.5) * (y - 3.5);
    return d <= 6 ? Rgba{255, 0, 0, 255} : d <= 9 ? Rgba{255, 0, 0, 160} : d <= 13 ? Rgba{255, 0, 0, 90} : Rgba{0, 0, 0, 0};
  });
}
// Eight greys from black to white, left to right, two rows.
RgbaPicture GreyRamp8() {
  return Picture(8, 2, [](int x, int) {
    const uint8_t grey = uint8_t(x * 255 / 7);
    return Rgba{grey, grey, grey, 255};
  });
}
// A white line one pixel wide down column 3 of black.
RgbaPicture ThinLine() {
  return Picture(8, 8, [](int x, int) { return x == 3 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255}; });
}
// Mid grey all over.
RgbaPicture MidGrey() { return Picture(8, 4, [](int, int) { return Rgba{128, 128, 128, 255}; }); }

// The cell's entries a row a line: "." transparent, else the entry's hexadecimal digit.
std::string Cell(const std::vector<int>& entries, int width) {
  std::string text;
  for (size_t i = 0; i < entries.size(); ++i) {
    text += entries[i] == kTransparent ? '.' : "0123456789ABCDEF"[entries[i]];
    if ((i + 1) % size_t(width) == 0) text += '\n';
  }
  return text;
}

// The greys of a sheet without a palette: 0 black to the ink level white.
Palette16 Greys(int bits) {
  Palette16 palette;
  const int ink = (1 << bits) - 1;
  for (int entry = 0; entry < kPaletteEntries; ++entry) {
    const uint8_t grey = uint8_t(entry >= ink ? 255 : entry * 255 / ink);
    palette.Set(entry, grey, grey, grey);
  }
  return palette;
}

struct CellCase {
  const char* what;
  std::function<RgbaPicture()> picture;
  int cellWidth, cellHeight;
  PictureScaling scaling;
  int bits;
  ColourMatching matching;
  const char* expected;
};

TEST(CellPicture, EachOptionGivesTheCellsPixels) {
  const ColourMatching plain;
  ColourMatching inverted;
  inverted.invert = true;
  ColourMatching lowThreshold;
  lowThreshold.threshold = 20;
  ColourMatching opaqueRim;
  opaqueRim.alphaThreshold = 80;  // of 255
  ColourMatching floyd, atkinson, bayer;
  floyd.dithering = Dithering::FloydSteinberg;
  atkinson.dithering = Dithering::Atkinson;
  bayer.dithering = Dithering::Bayer4;
  const std::vector<CellCase> cases = {
      {"red disc at 2 bits: the rim below half alpha is transparent", RedDisc, 8, 8, PictureScaling::None, 2, plain,
       "........\n"
       "..2222..\n"
       ".222222.\n"
       ".222222.\n"
       ".222222.\n"
       ".222222.\n"
       "..2222..\n"
       "........\n"},
      {"red disc with the alpha threshold lowered: its rim drawn", RedDisc, 8, 8, PictureScaling::None, 2, opaqueRim,
       "...22...\n"
       ".222222.\n"
       ".222222.\n"
       "22222222\n"
       "22222222\n"
       ".222222.\n"
       ".222222.\n"
       "...22...\n"},
      {"red disc pixel for pixel in a larger cell, centred (the odd row below)", RedDisc, 10, 9, PictureScaling::None, 1, plain,
       "..........\n"
       "...1111...\n"
       "..111111..\n"
       "..111111..\n"
       "..111111..\n"
       "..111111..\n"
       "...1111...\n"
       "..........\n"
       "..........\n"},
      {"red disc shrunk to fit: alpha averaged", RedDisc, 4, 4, PictureScaling::Fit, 2, plain,
       "....\n"  // the rim's corners average below half alpha
       ".22.\n"
       ".22.\n"
       "....\n"},
      {"grey ramp at 2 bits: the nearest of four greys", GreyRamp8, 8, 2, PictureScaling::None, 2, plain,
       "00112233\n"
       "00112233\n"},
      {"grey ramp at 4 bits", GreyRamp8, 8, 2, PictureScaling::None, 4, plain,
       "02469BDF\n"  // nearest by lightness, not by the sRGB number
       "02469BDF\n"},
      {"grey ramp at 1 bit: lightness from 50 % is ink", GreyRamp8, 8, 2, PictureScaling::None, 1, plain,
       "00001111\n"
       "00001111\n"},
      {"grey ramp at 1 bit, threshold 20 %", GreyRamp8, 8, 2, PictureScaling::None, 1, lowThreshold,
       "00111111\n"
       "00111111\n"},
      {"grey ramp inverted", GreyRamp8, 8, 2, PictureScaling::None, 2, inverted,
       "33221100\n"
       "33221100\n"},
      {"grey ramp stretched to half its width", GreyRamp8, 4, 1, PictureScaling::Stretch, 2, plain,
       "0123\n"},
      {"a one-pixel line shrunk to half stays visible at 2 bits", ThinLine, 4, 4, PictureScaling::Fit, 2, plain,
       "0200\n"
       "0200\n"
       "0200\n"
       "0200\n"},
      {"and at 1 bit", ThinLine, 4, 4, PictureScaling::Fit, 1, plain,
       "0100\n"
       "0100\n"
       "0100\n"
       "0100\n"},
      {"mid grey at 1 bit without dithering", MidGrey, 8, 4, PictureScaling::None, 1, plain,
       "11111111\n"
       "11111111\n"
       "11111111\n"
       "11111111\n"},
      {"mid grey, Floyd-Steinberg: half the pixels ink", MidGrey, 8, 4, PictureScaling::None, 1, floyd,
       "10101010\n"
       "01010101\n"
       "10101010\n"
       "01010101\n"},
      {"mid grey, Atkinson", MidGrey, 8, 4, PictureScaling::None, 1, atkinson,
       "10110110\n"
       "10010011\n"
       "01101100\n"
       "01100101\n"},
      {"mid grey, Bayer 4 x 4: the matrix repeats", MidGrey, 8, 4, PictureScaling::None, 1, bayer,
       "01010101\n"
       "10101010\n"
       "01010101\n"
       "11101110\n"},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.what);
    Result<RgbaPicture> cell = ScaleIntoCell(c.picture(), c.cellWidth, c.cellHeight, c.scaling, "p.png");
    ASSERT_TRUE(cell) << cell.error();
    EXPECT_EQ(Cell(MatchPalette(*cell, Greys(c.bits), c.bits, c.matching), c.cellWidth), c.expected);
  }
}

}  // namespace
}  // namespace cutimage
