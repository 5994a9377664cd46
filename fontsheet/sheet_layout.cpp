/*
 * Plans the cell grid of a glyph sheet within the cut's limits, sizes its pixel buffer, and draws
 * one glyph's ink levels into a cell of that buffer, reporting the inked box and any clipping.
 */
#include "fontsheet/sheet_layout.h"

#include <algorithm>
#include <string>

#include "fontdata/font_header.h"
#include "image/bmp16.h"

namespace cutimage {

Result<SheetLayout> PlanSheet(int64_t glyphs, int cols, int cellWidth, int cellHeight) {
  constexpr int64_t kMaxCells = int64_t{kMaxGlyphsPerSeriesFile} * kMaxSeriesFiles;
  if (cols < 1) return Fail("The glyphs a row must be at least 1, not " + std::to_string(cols));
  if (cellWidth < 1 || cellWidth > kMaxCellSide || cellHeight < 1 || cellHeight > kMaxCellSide) {
    return Fail("the cell would be " + std::to_string(cellWidth) + " x " + std::to_string(cellHeight) +
                " pixels; glyphs are 1 to 255 pixels wide and high (choose another size, or a cell)");
  }
  // Rows round up and never fall below 1: 17 glyphs at 16 a row give 2 rows, and 0 glyphs give 1.
  SheetLayout layout{cols, static_cast<int>(std::max<int64_t>(1, (glyphs + cols - 1) / cols)), cellWidth,
                     cellHeight};
  // The rounded-up grid can pass the cap when the glyphs do not: 1 glyph at 300,000 a row gives
  // 300,000 cells.
  if (glyphs > kMaxCells || layout.Cells() > kMaxCells) {
    return Fail("the grid of " + std::to_string(glyphs > kMaxCells ? glyphs : layout.Cells()) +
                " cells is more than the cut takes: at most 256,000 glyphs (1,000 files of 256)");
  }
  // The width must fit the bitmap's signed 32-bit width field and the argument of RowStride.
  if (layout.Width() > INT32_MAX || SheetPixelBytes(layout) > kMaxDecodedPixelBytes) {
    return Fail("the sheet of " + std::to_string(layout.Width()) + " x " + std::to_string(layout.Height()) +
                " pixels is larger than a bitmap the cut reads (1 GiB of pixels)");
  }
  return layout;
}

uint64_t SheetPixelBytes(const SheetLayout& layout) {
  return static_cast<uint64_t>(RowStride(static_cast<int32_t>(layout.Width()))) * static_cast<uint64_t>(layout.Height());
}

PlacedGlyph PlaceGlyph(const SheetLayout& layout, int baseline, int64_t cell, const GlyphInk& ink,
                       std::span<uint8_t> pixels) {
  const size_t stride = static_cast<size_t>(RowStride(static_cast<int32_t>(layout.Width())));
  const int64_t sheetHeight = layout.Height();
  // Cells run row by row: with 16 columns, cell 17 is column 1 of row 1.
  const int64_t cellLeft = cell % layout.cols * layout.cellWidth;
  const int64_t cellTop = cell / layout.cols * layout.cellHeight;
  bool clipped = false;
  // The bounds start inverted, so the first placed pixel sets all four; right stays -1 when
  // nothing is placed.
  int left = layout.cellWidth, top = layout.cellHeight, right = -1, bottom = -1;  // of the ink placed
  for (int row = 0; row < ink.rows; ++row) {
    const int y = baseline - ink.top + row;  // in the cell
    const uint8_t* levels = ink.levels.data() + static_cast<size_t>(row) * ink.width;
    const bool rowInside = y >= 0 && y < layout.cellHeight;
    // The bitmap stores the bottom row first, so cell row y is sheet line Height - 1 - (cellTop +
    // y); rows outside the cell get no line, and their ink only sets clipped.
    uint8_t* line = rowInside ? pixels.data() + static_cast<size_t>(sheetHeight - 1 - (cellTop + y)) * stride : nullptr;
    for (int column = 0; column < ink.width; ++column) {
      const uint8_t level = levels[column];
      if (level == 0) continue;
      const int x = ink.left + column;
      if (!rowInside || x < 0 || x >= layout.cellWidth) {
        clipped = true;
        continue;
      }
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      const int64_t sheetX = cellLeft + x;
      uint8_t& byte = line[sheetX / 2];
      // Even columns take the high nibble; OR-ing works because the paper is 0.
      byte |= sheetX % 2 == 0 ? static_cast<uint8_t>(level << 4) : level;
    }
  }
  if (right < 0) return {InkBox{}, clipped};
  return {InkBox{left, top, right - left + 1, bottom - top + 1}, clipped};
}

}  // namespace cutimage
