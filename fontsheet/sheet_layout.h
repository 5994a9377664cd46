// The grid of a glyph sheet and where a glyph's ink lands in its cell.
//
// The sheet is a 16-colour bitmap of cols x rows cells of one size, filled row by
// row from the top left; the cut reads it back with the same six numbers.
#pragma once

#include <cstdint>
#include <span>

#include "platform/result.h"

namespace cutimage {

inline constexpr int kMaxCellSide = 255;       // glyph width and height in a font data file
inline constexpr int kDefaultSheetColumns = 16;

struct SheetLayout {
  int cols = 0;
  int rows = 0;
  int cellWidth = 0;
  int cellHeight = 0;

  int64_t Cells() const { return int64_t{cols} * rows; }
  int64_t Width() const { return int64_t{cols} * cellWidth; }
  int64_t Height() const { return int64_t{rows} * cellHeight; }
};

// The smallest grid of cols cells a row that holds glyphs cells of the given size.
// Refuses what the cut cannot take: a cell side outside 1 to 255, more cells than
// a series of font data files holds (256,000), a bitmap above 1 GiB of pixels.
Result<SheetLayout> PlanSheet(int64_t glyphs, int cols, int cellWidth, int cellHeight);

// Bytes of the sheet's pixels: 4 bits a pixel, rows padded to 4 bytes.
uint64_t SheetPixelBytes(const SheetLayout& layout);

// A rendered glyph: one level a byte (0 paper, up to the ink level), rows from the
// top, placed relative to the pen: its first column lies left columns right of the
// pen, its first row top rows above the baseline.
struct GlyphInk {
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  std::span<const uint8_t> levels;  // width x rows
};

// The smallest rectangle of a cell that holds every pixel of ink: its top left
// column and row in the cell, and its size; all 0 for a cell without ink.
struct InkBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const InkBox&) const = default;
};

struct PlacedGlyph {
  InkBox box;            // of the ink inside the cell
  bool clipped = false;  // some ink fell outside the cell and was dropped
};

// Draws ink into cell number cell of the sheet's pixels (4 bits a pixel, rows
// bottom-up, as the bitmap stores them, paper 0 already). The pen lies at the cell's
// left edge and the baseline baseline rows below its top. Ink outside the cell is
// dropped.
PlacedGlyph PlaceGlyph(const SheetLayout& layout, int baseline, int64_t cell, const GlyphInk& ink,
                       std::span<uint8_t> pixels);

}  // namespace cutimage
