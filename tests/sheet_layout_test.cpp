// Where a glyph's ink lands in its cell, and which grids the cut can take.
#include <gtest/gtest.h>

#include "fontsheet/sheet_layout.h"
#include "image/bmp16.h"

namespace cutimage {
namespace {

// The 4-bit pixel at column x, row y from the top of the sheet's bottom-up rows.
int PixelAt(const SheetLayout& layout, const std::vector<uint8_t>& pixels, int x, int y) {
  const size_t stride = static_cast<size_t>(RowStride(static_cast<int32_t>(layout.Width())));
  const uint8_t byte = pixels[(layout.Height() - 1 - y) * stride + x / 2];
  return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

TEST(PlaceGlyph, InkLandsAtThePenAndBaselineAndIsClippedAtTheCellsEdges) {
  // Three cells of 3 x 4 in two rows; the baseline 3 rows below a cell's top.
  const SheetLayout layout{2, 2, 3, 4};
  std::vector<uint8_t> pixels(SheetPixelBytes(layout), 0);
  // A 2 x 2 glyph at the pen, its top row 2 rows above the baseline: cell 1 starts
  // at column 3, an odd column, so the glyph's first pixel is a low nibble.
  const uint8_t square[] = {7, 8, 9, 15};
  const PlacedGlyph inCell = PlaceGlyph(layout, 3, 1, {0, 2, 2, 2, square}, pixels);
  EXPECT_FALSE(inCell.clipped);
  EXPECT_EQ(inCell.box, (InkBox{0, 1, 2, 2}));
  // Cell 2 (row 1, column 0): a 4-wide glyph starting left of the pen whose bottom row
  // lies below the cell; its paper pixels outside do not count as clipped ink.
  const uint8_t wide[] = {1, 2, 3, 4,   // row 1 of cell 2 (y 5 of the sheet)
                          0, 5, 6, 0,   // row 2
                          0, 0, 0, 0,   // row 3: the baseline's row
                          0, 11, 0, 0};  // below the cell
  const PlacedGlyph clipped = PlaceGlyph(layout, 3, 2, {-1, 2, 4, 4, wide}, pixels);
  EXPECT_TRUE(clipped.clipped);
  EXPECT_EQ(clipped.box, (InkBox{0, 1, 3, 2})) << "the box of the ink kept in the cell";
  // A glyph whose ink all falls outside its cell leaves it without ink.
  const uint8_t outside[] = {0, 4};
  const PlacedGlyph gone = PlaceGlyph(layout, 3, 0, {3, 1, 2, 1, outside}, pixels);
  EXPECT_TRUE(gone.clipped);
  EXPECT_EQ(gone.box, InkBox{});

  std::vector<std::vector<int>> sheet(8, std::vector<int>(6));
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 6; ++x) sheet[y][x] = PixelAt(layout, pixels, x, y);
  }
  const std::vector<std::vector<int>> expected = {
      {0, 0, 0, 0, 0, 0},  //
      {0, 0, 0, 7, 8, 0},  // cell 1: column 3, row 3 - 2
      {0, 0, 0, 9, 15, 0},  //
      {0, 0, 0, 0, 0, 0},  //
      {0, 0, 0, 0, 0, 0},  //
      {2, 3, 4, 0, 0, 0},  // cell 2: column -1 dropped, row 4 + 3 - 2
      {5, 6, 0, 0, 0, 0},  //
      {0, 0, 0, 0, 0, 0},  // the baseline row; the row below the cell is dropped
  };
  EXPECT_EQ(sheet, expected);
  // Rows are padded to 4 bytes: nothing is written past the 3 bytes of 6 pixels.
  const size_t stride = static_cast<size_t>(RowStride(6));
  for (size_t row = 0; row < 8; ++row) EXPECT_EQ(pixels[row * stride + 3], 0) << row;
}

TEST(PlanSheet, TheGridIsTheSmallestOfFullRowsAndTheCutsLimitsAreKept) {
  Result<SheetLayout> layout = PlanSheet(33, 16, 8, 16);
  ASSERT_TRUE(layout) << layout.error();
  EXPECT_EQ(layout->rows, 3);
  EXPECT_EQ(layout->Cells(), 48);
  EXPECT_EQ(layout->Width(), 128);
  EXPECT_EQ(layout->Height(), 48);
  ASSERT_TRUE(PlanSheet(256000, 1000, 1, 1)) << "256 rows of 1,000";

  struct Case {
    int64_t glyphs;
    int cols, width, height;
    std::string error;
  } cases[] = {
      {10, 0, 8, 8, "The glyphs a row must be at least 1, not 0"},
      {10, 16, 0, 8, "the cell would be 0 x 8 pixels; glyphs are 1 to 255 pixels wide and high (choose another "
                     "size, or a cell)"},
      {10, 16, 8, 256, "the cell would be 8 x 256 pixels; glyphs are 1 to 255 pixels wide and high (choose "
                       "another size, or a cell)"},
      {256001, 16, 1, 1, "the grid of 256001 cells is more than the cut takes: at most 256,000 glyphs (1,000 files "
                         "of 256)"},
      // 255,999 glyphs in rows of 17 take 15,059 rows: 256,003 cells.
      {255999, 17, 1, 1, "the grid of 256003 cells is more than the cut takes: at most 256,000 glyphs (1,000 files "
                         "of 256)"},
      {65536, 256, 255, 255, "the sheet of 65280 x 65280 pixels is larger than a bitmap the cut reads (1 GiB of "
                             "pixels)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const Result<SheetLayout> refused = PlanSheet(c.glyphs, c.cols, c.width, c.height);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error(), c.error);
  }
}

}  // namespace
}  // namespace cutimage
